// A small W3C WebDriver client over Node's fetch: the commands the WebKit
// tests use, nothing more.
'use strict';

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

// Key values of the WebDriver keyboard.
const KEY = {ctrl: '\uE009', backspace: '\uE003', delete: '\uE017', release: '\uE000'};

class WebDriverError extends Error {
  constructor(status, value, what) {
    super(`${what}: ${value.error || status}: ${value.message || ''}`.trim());
    this.error = value.error;
  }
}

async function call(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: body === undefined ? {} : {'Content-Type': 'application/json'},
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  const value = text ? JSON.parse(text).value : null;
  if (!response.ok) throw new WebDriverError(response.status, value || {}, `${method} ${path}`);
  return value;
}

class Session {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  // `capabilities`: the alwaysMatch object of a new session.
  static async start(base, capabilities) {
    const value = await call(base, 'POST', '/session', {capabilities: {alwaysMatch: capabilities}});
    return new Session(base, value.sessionId);
  }

  command(method, path, body) {
    return call(this.base, method, `/session/${this.id}${path}`, body);
  }

  navigate(url) { return this.command('POST', '/url', {url}); }
  refresh() { return this.command('POST', '/refresh', {}); }

  // Runs `script` (a function's body; its arguments as `arguments`) in the
  // page and returns its result; element references come back as elements.
  execute(script, ...args) { return this.command('POST', '/execute/sync', {script, args}); }

  // The first element matching `css`, or null.
  async find(css) {
    try {
      const found = await this.command('POST', '/element', {using: 'css selector', value: css});
      return found[ELEMENT];
    } catch (error) {
      if (error.error === 'no such element') return null;
      throw error;
    }
  }

  // As a document argument or result of execute().
  static ref(element) { return {[ELEMENT]: element}; }

  click(element) { return this.command('POST', `/element/${element}/click`, {}); }
  sendKeys(element, text) {
    return this.command('POST', `/element/${element}/value`, {text});
  }

  // Types `text` into whatever has the focus, one key at a time.
  typeKeys(text) {
    const actions = [];
    for (const key of text) actions.push({type: 'keyDown', value: key}, {type: 'keyUp', value: key});
    return this.command('POST', '/actions',
                        {actions: [{type: 'key', id: 'keyboard', actions}]});
  }

  // A click with the mouse `x` px right of the element's centre.
  clickAt(element, x) {
    const origin = {[ELEMENT]: element};
    return this.command('POST', '/actions', {actions: [{
      type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'},
      actions: [{type: 'pointerMove', origin, x, y: 0}, {type: 'pointerDown', button: 0},
                {type: 'pointerUp', button: 0}],
    }]});
  }

  setWindowRect(rect) { return this.command('POST', '/window/rect', rect); }

  async screenshot() { return Buffer.from(await this.command('GET', '/screenshot'), 'base64'); }

  async delete() { await this.command('DELETE', ''); }
}

module.exports = {ELEMENT, KEY, Session, WebDriverError, call};
