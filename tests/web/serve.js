// Serves a folder on 127.0.0.1 until Ctrl+C and prints its address:
//   node serve.js FOLDER [PORT]   (a busy or missing PORT takes a free one)
'use strict';

const {serve} = require('./lib/harness');

async function main() {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.js FOLDER [PORT]');
    process.exit(2);
  }
  let server;
  try {
    server = await serve(folder, Number(port || 0));
  } catch (error) {
    if (error.code !== 'EADDRINUSE') throw error;
    server = await serve(folder, 0);
  }
  console.log(`camsetup in the browser: ${server.url}  (Ctrl+C stops it)`);
  process.on('SIGINT', () => server.close().then(() => process.exit(0)));
  process.on('SIGTERM', () => server.close().then(() => process.exit(0)));
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
