// What the page's browser checks share: a local server for a site folder, Chromium as a phone, and
// a page driven the way a player drives it. Nothing here grants the page a user gesture: input goes
// through the browser's own input path (CDP Input events), and the checks read the page with
// Runtime.evaluate and userGesture false, so that the browser's rules for sound, pop-ups, full
// screen and history apply as they do to a player.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const puppeteer = require('puppeteer-core');

const kStepTimeoutMs = 20000;
const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
const kAndroidAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                      'Chrome/124.0.0.0 Mobile Safari/537.36';
const kIphoneAgent = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) ' +
                     'Version/17.4 Mobile/15E148 Safari/604.1';

function phone(width, height, scale, agent = kAndroidAgent) {
  return {
    viewport: { width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true, isLandscape: width > height },
    userAgent: agent,
  };
}

// Serves a folder on 127.0.0.1 on a free port, as a plain static host does: every file with its
// date (Last-Modified) and no cache rules, so that the browser may keep files as fresh by their age.
// `root` can be changed while serving (a new build uploaded).
async function serve(dir) {
  const site = { root: path.resolve(dir) };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.join(site.root, name === '/' ? 'index.html' : path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(site.root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                         'Last-Modified': fs.statSync(file).mtime.toUTCString() });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  site.url = `http://127.0.0.1:${server.address().port}/`;
  site.origin = site.url.replace(/\/$/, '');
  site.close = () => server.close();
  return site;
}

function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

// Chromium with a fresh profile and the browser's real rule for sound: only after the player's input.
async function launch(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'escape-room-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--autoplay-policy=document-user-activation-required',
                ...extraArgs];
  // Chromium's sandbox cannot start for root; as anyone else it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: false, userDataDir: profile, args });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Lines a whole session may print as errors that are the headless browser's own: its software GPU.
const kBrowserOwnErrors = /GPU stall due to ReadPixels|WebGL|swiftshader|GroupMarkerNotSet/i;

// Run in the page: where a named object is on the page, once it is on screen and has stopped
// moving (a window that slides in is touched where it comes to rest); null until then.
function restingPlace(n) {
  const at = Module.ccall('escape_locate', 'string', ['string'], [n]);
  const now = performance.now();
  const seen = (window.escapeSeen = window.escapeSeen || {});
  if (!at) { delete seen[n]; return null; }
  if (!seen[n] || seen[n].at !== at) { seen[n] = { at, since: now }; return null; }
  if (now - seen[n].since < 200) return null;
  const [fx, fy] = at.split(' ').map(Number);
  const box = Module.canvas.getBoundingClientRect();
  return { x: box.left + fx * box.width, y: box.top + fy * box.height };
}

class GamePage {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(String(e)));
    page.on('console', (m) => {
      if (m.type() === 'error' && !kBrowserOwnErrors.test(m.text())) this.errors.push(m.text());
    });
  }

  static async open(browser, url, device) {
    const page = await browser.newPage();
    await page.emulate(device);
    const game = new GamePage(page, await page.createCDPSession());
    if (url) await game.navigate(url);
    return game;
  }

  async navigate(url) {
    const loaded = this.page.waitForNavigation({ waitUntil: 'load' });
    await this.cdp.send('Page.navigate', { url });
    await loaded;
  }

  async reload() {
    const loaded = this.page.waitForNavigation({ waitUntil: 'load' });
    await this.cdp.send('Page.reload', {});
    await loaded;
  }

  // Runs `fn(...args)` in the page without a user gesture and returns its value.
  async evaluate(fn, ...args) {
    const expression = `(${fn})(...${JSON.stringify(args)})`;
    const { result, exceptionDetails } = await this.cdp.send('Runtime.evaluate', {
      expression, returnByValue: true, awaitPromise: true, userGesture: false,
    });
    if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  }

  async waitFor(what, fn, ...args) {
    const end = Date.now() + kStepTimeoutMs;
    for (;;) {
      let value;
      try {
        value = await this.evaluate(fn, ...args);
      } catch (e) {
        if (!/Execution context was destroyed|Cannot find context/.test(e.message)) throw e;
      }
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await sleep(50);
    }
  }

  scene() { return this.evaluate(() => (window.Module && Module.escapeFirstFrameMs ? Module.ccall('escape_scene', 'string', [], []) : '')); }
  waitScene(name) {
    return this.waitFor(`scene ${name}`, (n) => window.Module && Module.escapeFirstFrameMs &&
                                                Module.ccall('escape_scene', 'string', [], []) === n, name);
  }
  // Whether a named object is on screen now.
  shows(name) { return this.evaluate((n) => !!Module.ccall('escape_locate', 'string', ['string'], [n]), name); }

  // Where a named object is on the page, once it is on screen and has stopped moving (a window
  // that slides in is touched where it comes to rest).
  locate(name) {
    return this.waitFor(`${name} on screen and at rest`, restingPlace, name);
  }

  async touchDown(x, y) { await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] }); }
  async touchMove(x, y) { await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] }); }
  async touchUp() { await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }); }
  async tapAt(x, y) {
    await this.touchDown(x, y);
    await this.touchUp();
    await this.frames(2);
  }
  // A finger on a named object, as a player puts it there; two frames later its effects are drawn.
  async tap(name) {
    const { x, y } = await this.locate(name);
    await this.tapAt(x, y);
  }
  frames(n) {
    return this.evaluate((count) => new Promise((resolve) => {
      const next = (left) => (left ? requestAnimationFrame(() => next(left - 1)) : resolve(true));
      next(count);
    }), n);
  }

  // The saved record in the game's file system and in the browser's database.
  savedFile() {
    return this.evaluate(() => { try { return FS.readFile('/prefs/prefs.txt', { encoding: 'utf8' }); } catch (e) { return ''; } });
  }
  storedFile() {
    return this.evaluate(() => new Promise((resolve) => {
      const request = indexedDB.open('/prefs');
      request.onerror = () => resolve('');
      request.onsuccess = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(''); return; }
        const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/prefs/prefs.txt');
        get.onsuccess = () => { db.close(); resolve(get.result ? new TextDecoder().decode(get.result.contents) : ''); };
        get.onerror = () => { db.close(); resolve(''); };
      };
    }));
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A run of named checks; the first failure ends the run, with what the page showed then.
function checks(screenshotDir) {
  const run = { passed: 0, failed: 0, page: null };
  run.check = async (name, fn) => {
    try {
      await fn();
      run.passed++;
      console.log(`ok   ${name}`);
    } catch (e) {
      run.failed++;
      console.log(`FAIL ${name}: ${e.message}`);
      if (run.page && screenshotDir) {
        const shot = path.join(screenshotDir, name.replace(/[^a-z0-9]+/gi, '-').slice(0, 60) + '-failed.png');
        await run.page.page.screenshot({ path: shot }).then(() => console.log(`     the page then: ${shot}`), () => {});
      }
      throw e;
    }
  };
  run.finish = (promise) => promise
    .catch((e) => { if (!run.failed) { run.failed++; console.log(`FAIL ${e.stack || e.message}`); } })
    .finally(() => {
      console.log(`${run.passed} passed, ${run.failed} failed`);
      process.exitCode = run.failed ? 1 : 0;
    });
  return run;
}

// From the first screen to the title: the consent screen answered as a player from a country
// outside the list does (or as one inside it who agrees).
async function throughConsent(game) {
  await game.waitScene('gdpr');
  await game.tap('SelectButton');
  if (await game.shows('ConsentYes')) await game.tap('ConsentYes');
  await game.waitScene('title');
}

// From the title into the room of a new game, with the greeting windows closed.
async function intoNewRoom(game) {
  await game.tap('NewGameButton');
  await game.waitScene('room1');
  await game.tap('HowtoClose');
  await game.waitFor('how to play to slide off', () => !Module.ccall('escape_locate', 'string', ['string'], ['HowtoClose']));
  await game.tap('StoryClose');
  await game.waitFor('the room to show', () => ['HowtoClose', 'StoryClose', 'NowLoading']
    .every((n) => !Module.ccall('escape_locate', 'string', ['string'], [n])));
}

module.exports = { assert, GamePage, restingPlace, checks, intoNewRoom, launch, phone, serve, sleep, throughConsent, kIphoneAgent };
