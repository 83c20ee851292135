// Serves a folder on 127.0.0.1 until Ctrl+C and prints its address:
//   node serve.js [--compress] FOLDER [PORT]   (a busy or missing PORT takes a free one)
// --compress serves as a compressing server does: a file's .br or .gz beside
// it where the browser takes that, else gzip made on the spot.
'use strict';

const {serve} = require('./lib/harness');

async function main() {
  const args = process.argv.slice(2);
  const compress = args[0] === '--compress';
  const [folder, port] = compress ? args.slice(1) : args;
  if (!folder || folder.startsWith('-')) {
    console.error('usage: node serve.js [--compress] FOLDER [PORT]');
    process.exit(2);
  }
  let server;
  try {
    server = await serve(folder, Number(port || 0), {compress});
  } catch (error) {
    if (error.code !== 'EADDRINUSE') throw error;
    server = await serve(folder, 0, {compress});
  }
  console.log(`camsetup in the browser: ${server.url}  (Ctrl+C stops it)`);
  process.on('SIGINT', () => server.close().then(() => process.exit(0)));
  process.on('SIGTERM', () => server.close().then(() => process.exit(0)));
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
