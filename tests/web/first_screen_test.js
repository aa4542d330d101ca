// The web app's first screen on a slow phone link: served by platform/web/serve.py as a static host
// would (compressed copies, cache headers), loaded in headless Chromium through a link of a phone's
// speed and latency that the test puts between them.
//
//   node first_screen_test.js SITE_DIR
//
// Checks the server's headers and bodies, that what loads before the game's first frame stays
// within the first-screen budget while a progress bar is drawn, that the title's first effect plays
// though the sounds come after the first frame, and that a scene whose package is late or fails
// once waits for it (the title stays, a loading line shows) instead of failing. The
// times to the splash, the consent screen and the title at 9 Mbit/s and 1.6 Mbit/s are printed
// (figures in BENCHMARKS.md), not asserted: the machine running the test is shared.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { execFileSync, spawn } = require('node:child_process');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');
const { restingPlace } = require('./browser.js');

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node first_screen_test.js SITE_DIR');
  process.exit(2);
}
const kServer = path.join(__dirname, '..', '..', 'platform', 'web', 'serve.py');
// What may arrive before the first frame, as sent (brotli where the browser takes it): the program
// and the first scene's package without its sounds. Everything at once, as one package, is seven
// times this.
const kFirstFrameBytes = 1.0e6;
const kStepTimeoutMs = 60000;
const kLinks = [
  { name: '9 Mbit/s, 40 ms', latency: 40, bitsPerSecond: 9e6 },
  { name: '1.6 Mbit/s, 150 ms', latency: 150, bitsPerSecond: 1.6e6 },
];
const kPhone = {
  viewport: { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: false },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
             'Chrome/124.0.0.0 Mobile Safari/537.36',
};

let passed = 0, failed = 0;
async function check(name, fn) {
  try {
    await fn();
    passed++;
    console.log(`ok   ${name}`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${name}: ${e.message}`);
  }
}

function startServer(dir) {
  const server = spawn('python3', [kServer, dir, '--port', '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error(`serve.py ended (${code})`)));
  });
}

// A link of the given speed and latency between the browser and the server, shared by every
// connection (the page's and its service worker's alike) as a phone's radio is: the connections
// with bytes to send take turns, and a connection the browser closes sends nothing more.
function slowLink(target, link, port = 0) {
  const bytesPerMs = link.bitsPerSecond / 8 / 1000;
  const kPiece = 8 * 1024;
  const senders = [];
  let turn = 0, busy = false;
  const pump = () => {
    const ready = senders.filter((c) => c.pieces.length);
    if (!ready.length) { busy = false; return; }
    busy = true;
    const c = ready[turn++ % ready.length];
    const piece = c.pieces.shift();
    const ms = piece.length / bytesPerMs;
    // Handed over in order: timers of different lengths due at once may fire in any order.
    const due = performance.now() + ms + link.latency / 2;
    c.inFlight++;
    c.delivered = c.delivered.then(() => sleep(due - performance.now())).then(() => {
      c.inFlight--;
      if (!c.client.destroyed) c.client.write(piece);
      if (c.ended && !c.pieces.length && !c.inFlight) c.client.end();
    });
    setTimeout(pump, ms);
  };
  const proxy = net.createServer((client) => {
    const upstream = net.connect(target.port, '127.0.0.1');
    const c = { client, pieces: [], inFlight: 0, ended: false, delivered: Promise.resolve() };
    senders.push(c);
    let sent = Promise.resolve();
    client.on('data', (d) => { sent = sent.then(() => sleep(link.latency / 2)).then(() => upstream.write(d)); });
    upstream.on('data', (d) => {
      for (let at = 0; at < d.length; at += kPiece) c.pieces.push(d.subarray(at, at + kPiece));
      if (!busy) pump();
    });
    const end = () => {
      c.ended = true;
      if (!c.pieces.length && !c.inFlight) client.end();
    };
    upstream.on('end', end);
    upstream.on('error', end);
    const gone = () => {
      c.pieces = [];
      senders.splice(senders.indexOf(c) >>> 0, senders.includes(c) ? 1 : 0);
      upstream.destroy();
    };
    client.on('error', gone);
    client.on('close', gone);
  });
  const connections = new Set();
  proxy.on('connection', (c) => { connections.add(c); c.on('close', () => connections.delete(c)); });
  const close = () => { proxy.close(); for (const c of connections) c.destroy(); };
  return new Promise((resolve) => proxy.listen(port, '127.0.0.1', () =>
    resolve({ close, port: proxy.address().port, url: `http://127.0.0.1:${proxy.address().port}/` })));
}

function get(url, encodings) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers: encodings === null ? {} : { 'Accept-Encoding': encodings } }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
}

function decode(response) {
  const e = response.headers['content-encoding'];
  if (e === 'br') return zlib.brotliDecompressSync(response.body);
  if (e === 'gzip') return zlib.gunzipSync(response.body);
  return response.body;
}

// The site as a server sends it: each file as its brotli, gzip or plain form.
function sizes(dir) {
  const out = { plain: 0, gzip: 0, brotli: 0, files: {} };
  for (const name of fs.readdirSync(dir)) {
    if (/\.(br|gz)$/.test(name)) continue;
    const file = path.join(dir, name);
    const plain = fs.statSync(file).size;
    const variant = (suffix) => (fs.existsSync(file + suffix) ? fs.statSync(file + suffix).size : plain);
    const one = { plain, gzip: variant('.gz'), brotli: variant('.br') };
    out.files[name] = one;
    for (const k of ['plain', 'gzip', 'brotli']) out[k] += one[k];
  }
  return out;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, Math.max(0, ms)));
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

// Kept by the page itself on every frame: when each scene was first on screen, and the loading bar
// as it was drawn before the game's first frame.
function recorder() {
  window.escapeRecord = { scenes: {}, bars: [] };
  const look = () => {
    const bar = document.getElementById('loading-bar');
    const box = document.getElementById('loading');
    const started = window.Module && Module.escapeFirstFrameMs;
    if (!started && bar && box && getComputedStyle(box).display !== 'none') {
      window.escapeRecord.bars.push(parseFloat(bar.style.width) || 0);
    }
    if (started) {
      const scene = Module.ccall('escape_scene', 'string', [], []);
      if (scene && !(scene in window.escapeRecord.scenes)) window.escapeRecord.scenes[scene] = performance.now();
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

async function newBrowser(keep) {
  const profile = keep || fs.mkdtempSync(path.join(os.tmpdir(), 'escape-room-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: false, userDataDir: profile, args });
  const close = async () => {
    await browser.close();
    if (!keep) fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close, profile };
}

async function newPage(browser) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.emulate(kPhone);
  await page.evaluateOnNewDocument(recorder);
  return { page, errors };
}

async function waitFor(page, what, fn, ...args) {
  try {
    return await page.waitForFunction(fn, { timeout: kStepTimeoutMs, polling: 50 }, ...args);
  } catch (e) {
    throw new Error(`timed out waiting for ${what}`);
  }
}

const waitScene = (page, name) =>
  waitFor(page, `scene ${name}`, (n) => window.escapeRecord && n in window.escapeRecord.scenes, name);

async function tap(page, name) {
  const handle = await waitFor(page, `${name} on screen and at rest`, restingPlace, name);
  const { x, y } = await handle.jsonValue();
  await page.touchscreen.tap(x, y);
}

async function consent(page) {
  await tap(page, 'SelectButton');
  await waitFor(page, 'the consent question or the title', () =>
    Module.ccall('escape_locate', 'string', ['string'], ['ConsentYes']) || 'title' in window.escapeRecord.scenes);
  if (await page.evaluate(() => !!Module.ccall('escape_locate', 'string', ['string'], ['ConsentYes']))) {
    await tap(page, 'ConsentYes');
  }
}

// What the page fetched before its first frame, as sent over the link, with when each began and
// ended.
const loadedBeforeFirstFrame = (page) => page.evaluate(() => performance.getEntriesByType('resource')
  .concat(performance.getEntriesByType('navigation'))
  .filter((e) => e.startTime <= Module.escapeFirstFrameMs)
  .map((e) => ({ name: e.name.replace(/^.*\//, '') || 'index.html', bytes: e.encodedBodySize,
                 start: e.startTime, end: e.responseEnd })));

// A first visit on a slow link: the splash, the consent screen, the title after agreeing. Then the
// same player again in a fresh browser on a fresh link with its caches emptied and the saved
// consent kept, who goes from the splash to the title.
async function visit(server, link) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'escape-room-chromium-'));
  const s = (ms) => (ms / 1000).toFixed(2) + ' s';
  const waits = (w) => Object.keys(w).map((k) => `${k} ${s(w[k])}`).join(', ') || 'none';
  try {
    let result, port;
    {
      const { browser, close } = await newBrowser(profile);
      const link1 = await slowLink(new URL(server), link);
      port = link1.port;
      try {
        const { page, errors } = await newPage(browser);
        const url = link1.url;
        await page.goto(url, { waitUntil: 'load' });
        await waitFor(page, 'the first frame', () => window.Module && Module.escapeFirstFrameMs > 0);
        const loaded = await loadedBeforeFirstFrame(page);
        const bars = await page.evaluate(() => window.escapeRecord.bars);
        await waitScene(page, 'gdpr');
        const tapAt = await page.evaluate(() => performance.now());
        await consent(page);
        await waitScene(page, 'title');
        const times = await page.evaluate(() => window.escapeRecord.scenes);
        const waited = await page.evaluate(() => Module.escapeWaits);
        // The title's first effect, New Game's, from the package that follows the first frame: one
        // that cannot be played is an error line on the page.
        await tap(page, 'NewGameButton');
        await sleep(1000);
        const filesIn = Math.max(...loaded.filter((e) => /^(assets-splash\..*|escape-room\.wasm)$/.test(e.name)).map((e) => e.end));
        console.log(`     ${link.name}: first visit: splash ${s(times.splash)} (its files in at ${s(filesIn)}), consent ${s(times.gdpr)}, ` +
                    `title ${s(times.title - tapAt)} after the consent taps (waits for packages: ${waits(waited)})`);
        result = { loaded, bars, errors };
      } finally {
        await close();
        link1.close();
      }
    }
    const { browser, close } = await newBrowser(profile);
    const link2 = await slowLink(new URL(server), link, port);
    const url = link2.url;
    try {
      const { page } = await newPage(browser);
      const cdp = await page.createCDPSession();
      await cdp.send('Network.clearBrowserCache');
      await cdp.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'service_workers,cache_storage' });
      await page.goto(url, { waitUntil: 'load' });
      await waitScene(page, 'title');
      const times = await page.evaluate(() => window.escapeRecord.scenes);
      const waited = await page.evaluate(() => Module.escapeWaits);
      console.log(`     ${link.name}: again with empty caches: splash ${s(times.splash)}, title ${s(times.title)} ` +
                  `(waits for packages: ${waits(waited)})`);
    } finally {
      await close();
      link2.close();
    }
    return result;
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The room's package is refused once and then held back until `release` is called: a new game
// asked for meanwhile must wait on the title with a loading line, and start once it arrives.
async function lateRoom(url) {
  const { browser, close } = await newBrowser();
  try {
    const { page, errors } = await newPage(browser);
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    let refused = 0, release;
    const held = new Promise((r) => { release = r; });
    page.on('request', (request) => {
      if (!/assets-room1\.[0-9a-f]{16}\.data$/.test(request.url())) { request.continue(); return; }
      if (refused++ === 0) { request.abort('connectionreset'); return; }
      held.then(() => request.continue());
    });
    await page.goto(url, { waitUntil: 'load' });
    await waitScene(page, 'gdpr');
    await consent(page);
    await waitScene(page, 'title');
    await tap(page, 'NewGameButton');
    await new Promise((r) => setTimeout(r, 4000));
    const waiting = await page.evaluate(() => ({
      scene: Module.ccall('escape_scene', 'string', [], []),
      line: document.getElementById('loading-line').textContent,
      shown: getComputedStyle(document.getElementById('loading')).display !== 'none',
      ended: Module.escapeEndedAs || '',
    }));
    release();
    await waitScene(page, 'room1');
    return { waiting, refused, errors: errors.filter((e) => !/ERR_CONNECTION_RESET/.test(e)) };
  } finally {
    await close();
  }
}

async function main() {
  const site = sizes(siteDir);
  const { server, url } = await startServer(siteDir);
  try {
    console.log(`download: ${mb(site.plain)}, ${mb(site.gzip)} gzip, ${mb(site.brotli)} brotli`);
    const packageName = Object.keys(site.files).find((n) => /^assets-room1\.[0-9a-f]{16}\.data$/.test(n));

    await check('the server sends each file as the encoding the browser takes, with its headers', async () => {
      const cases = [
        { file: 'escape-room.wasm', accept: 'gzip, deflate, br', encoding: 'br', type: 'application/wasm', cache: 'no-cache' },
        { file: 'escape-room.wasm', accept: 'gzip', encoding: 'gzip', type: 'application/wasm', cache: 'no-cache' },
        { file: 'escape-room.wasm', accept: null, encoding: undefined, type: 'application/wasm', cache: 'no-cache' },
        { file: 'escape-room.wasm', accept: 'br;q=0, gzip;q=0', encoding: undefined, type: 'application/wasm', cache: 'no-cache' },
        { file: '', accept: 'br', encoding: 'br', type: 'text/html; charset=utf-8', cache: 'no-cache', as: 'index.html' },
        { file: 'sw.js', accept: 'gzip', encoding: 'gzip', type: 'text/javascript; charset=utf-8', cache: 'no-cache' },
        { file: packageName, accept: 'br', encoding: 'br', type: 'application/octet-stream', cache: 'public, max-age=31536000, immutable' },
      ];
      for (const c of cases) {
        const r = await get(url + c.file, c.accept);
        const what = `${c.file || '/'} (${c.accept})`;
        assert.equal(r.status, 200, what);
        assert.equal(r.headers['content-encoding'], c.encoding, what);
        assert.equal(r.headers['content-type'], c.type, what);
        assert.equal(r.headers['cache-control'], c.cache, what);
        assert.equal(r.headers.vary, 'Accept-Encoding', what);
        assert.ok(decode(r).equals(fs.readFileSync(path.join(siteDir, c.as || c.file))), `${what}: the body is the file`);
      }
    });
    await check('the server answers an unchanged file with 304 and keeps to the site folder', async () => {
      const first = await get(url + 'assets.js', 'br');
      const again = await new Promise((resolve, reject) => {
        http.get(url + 'assets.js', { headers: { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag } },
                 (res) => { res.resume(); resolve(res.statusCode); }).on('error', reject);
      });
      assert.equal(again, 304);
      for (const bad of ['../CMakeLists.txt', '%2e%2e/%2e%2e/README.md', 'no-such-file.js', 'a/../../x']) {
        const r = await new Promise((resolve, reject) => {
          const req = http.request({ host: '127.0.0.1', port: new URL(url).port, path: '/' + bad }, (res) => {
            res.resume();
            resolve(res.statusCode);
          });
          req.on('error', reject);
          req.end();
        });
        assert.equal(r, 404, bad);
      }
    });

    for (const link of kLinks) {
      const result = await visit(url, link);
      if (link === kLinks[0]) {
        await check('the first frame waits only for the program and the first package, within the budget', () => {
          // A later package may begin once the first one and the program are in; none before.
          const isLater = (e) => /^assets-(?!splash\.)/.test(e.name);
          const start = result.loaded.filter((e) => !isLater(e));
          const bytes = start.reduce((sum, e) => sum + e.bytes, 0);
          console.log(`     loaded for the first frame: ${start.map((e) => `${e.name} ${mb(e.bytes)}`).join(', ')}; ` +
                      `${mb(bytes)} in all`);
          assert.ok(start.some((e) => /^assets-splash\./.test(e.name)), 'the first package');
          const ready = Math.max(...start.filter((e) => /^(assets-splash\..*|escape-room\.wasm)$/.test(e.name)).map((e) => e.end));
          for (const e of result.loaded.filter(isLater)) assert.ok(e.start >= ready, `${e.name} began before the first screen's files were in`);
          assert.ok(bytes <= kFirstFrameBytes, `${mb(bytes)} arrived for the first frame`);
        });
        await check('a progress bar is drawn while the first screen loads', () => {
          assert.ok(result.bars.some((w) => w > 0 && w < 100), `bar widths seen: ${result.bars.slice(0, 5)}...`);
          for (let i = 1; i < result.bars.length; i++) assert.ok(result.bars[i] >= result.bars[i - 1], 'the bar never shrinks');
        });
        await check('no errors on the page (the title\'s first effect among them)', () => assert.deepEqual(result.errors, []));
      }
    }

    const late = await lateRoom(url);
    await check('a new game waits on the title for the room\'s late package and starts once it arrives', () => {
      assert.equal(late.waiting.scene, 'title');
      assert.equal(late.waiting.ended, '');
      assert.ok(late.waiting.shown, 'the loading line is shown');
      assert.match(late.waiting.line, /%/);
      assert.ok(late.refused >= 2, 'the refused package was fetched again');
      assert.deepEqual(late.errors, []);
    });
  } finally {
    server.kill();
  }
}

main()
  .catch((e) => { failed++; console.log(`FAIL ${e.message}`); })
  .finally(() => {
    console.log(`${passed} passed, ${failed} failed`);
    process.exitCode = failed ? 1 : 0;
  });
