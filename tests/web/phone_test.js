// Plays the web build in headless Chromium as a phone: a 360 x 740 portrait screen with touch and
// an Android browser's name. From the splash through the consent screen and the title into the
// room, a save from the room's menu, a reload that must keep it and continue it, the back gesture
// as the back key, and a quit that leaves the page's closing notice.
//
//   node phone_test.js SITE_DIR SCREENSHOT.png
//
// The site is served on 127.0.0.1 only, on a free port. Chromium is the one on PATH.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');
const { restingPlace } = require('./browser.js');

const [siteDir, screenshotFile] = process.argv.slice(2);
if (!siteDir || !screenshotFile) {
  console.error('usage: node phone_test.js SITE_DIR SCREENSHOT.png');
  process.exit(2);
}
// The whole download, compressed as a web server would send it.
const kMaxCompressedBytes = 8 * 1024 * 1024;
const kStepTimeoutMs = 20000;
const kPhone = {
  viewport: { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: false },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
             'Chrome/124.0.0.0 Mobile Safari/537.36',
};
const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

let passed = 0, failed = 0;
let currentPage = null;
// A failed check leaves what the page showed then beside the screenshot (NAME-failed.png).
async function check(name, fn) {
  try {
    await fn();
    passed++;
    console.log(`ok   ${name}`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${name}: ${e.message}`);
    if (currentPage) {
      const shot = screenshotFile.replace(/\.png$/, '') + '-failed.png';
      await currentPage.screenshot({ path: shot }).then(() => console.log(`     the page then: ${shot}`), () => {});
    }
    throw e;
  }
}

function serve(dir) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function downloadSizes(root) {
  let plain = 0, compressed = 0;
  for (const name of fs.readdirSync(root)) {
    // The build's own compressed copies are other forms of the same files.
    if (/\.(br|gz)$/.test(name)) continue;
    const bytes = fs.readFileSync(path.join(root, name));
    plain += bytes.length;
    compressed += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { plain, compressed };
}

function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

async function waitFor(page, what, fn, ...args) {
  try {
    return await page.waitForFunction(fn, { timeout: kStepTimeoutMs, polling: 50 }, ...args);
  } catch (e) {
    throw new Error(`timed out waiting for ${what}`);
  }
}

const scene = (page) => page.evaluate(() => Module.ccall('escape_scene', 'string', [], []));
const waitScene = (page, name) =>
  waitFor(page, `scene ${name}`, (n) => window.Module && Module.escapeFirstFrameMs &&
                                         Module.ccall('escape_scene', 'string', [], []) === n, name);

// Puts a finger on a named object where the page shows it, as a player would: once it is on
// screen and has stopped moving (a window that slides in is touched where it comes to rest).
async function tap(page, name) {
  const handle = await waitFor(page, `${name} on screen and at rest`, restingPlace, name);
  const { x, y } = await handle.jsonValue();
  await page.touchscreen.tap(x, y);
  // Two frames, so that the tap has been taken and its effects drawn.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

const savedFile = (page) => page.evaluate(() => {
  try { return FS.readFile('/prefs/prefs.txt', { encoding: 'utf8' }); } catch (e) { return ''; }
});

async function main() {
  const sizes = downloadSizes(siteDir);
  console.log(`download: ${sizes.plain} bytes, ${sizes.compressed} compressed`);
  await check('the compressed download is at most 8 MB', () => assert.ok(sizes.compressed <= kMaxCompressedBytes));

  const server = await serve(siteDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'escape-room-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  // Chromium's sandbox cannot start for root; as anyone else it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: false, userDataDir: profile, args });
  const errors = [];
  try {
    const page = await browser.newPage();
    currentPage = page;
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await page.emulate(kPhone);

    await page.goto(url, { waitUntil: 'load' });
    await check('the first frame is drawn', async () => {
      await waitFor(page, 'the first frame', () => window.Module && Module.escapeFirstFrameMs > 0);
      const ms = await page.evaluate(() => Module.escapeFirstFrameMs);
      console.log(`start to first frame: ${Math.round(ms)} ms`);
    });
    await check('the canvas fills the phone screen', async () => {
      const box = await page.evaluate(() => { const b = Module.canvas.getBoundingClientRect(); return [b.width, b.height]; });
      assert.deepEqual(box, [360, 740]);
    });
    await check('the splash leads to the consent screen', () => waitScene(page, 'gdpr'));
    const audioState = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    await check('confirming a country and agreeing leads to the title', async () => {
      await tap(page, 'SelectButton');
      if (await page.evaluate(() => !!Module.ccall('escape_locate', 'string', ['string'], ['ConsentYes']))) {
        await tap(page, 'ConsentYes');
      }
      await waitScene(page, 'title');
    });
    await check('the sound device is open and playing after the first taps', async () => assert.equal(await audioState(), 'running'));
    await check('a new game reaches the room', async () => {
      await tap(page, 'NewGameButton');
      await waitScene(page, 'room1');
    });
    await check('the room is on screen', async () => {
      // A new game opens the story and slides how to play in over it; a player closes how to
      // play first, then the story, and sees the room once both have slid away and the loading
      // picture is gone.
      const gone = (names) => names.every((n) => !Module.ccall('escape_locate', 'string', ['string'], [n]));
      await tap(page, 'HowtoClose');
      await waitFor(page, 'how to play to slide off the story', gone, ['HowtoClose']);
      await tap(page, 'StoryClose');
      await waitFor(page, 'the windows and the loading picture to go', gone, ['HowtoClose', 'StoryClose', 'NowLoading']);
      await new Promise((r) => setTimeout(r, 1500));
      await page.screenshot({ path: screenshotFile });
      assert.ok(fs.statSync(screenshotFile).size > 10000, 'the screenshot is nearly empty');
    });
    await check('saving from the menu stores the game in the browser', async () => {
      await tap(page, 'MenuButton');
      await tap(page, 'MenuSave');
      // The notice shows once the browser has stored the save.
      await waitFor(page, 'the saved notice', () => !!Module.ccall('escape_locate', 'string', ['string'], ['SavedNotice']));
      assert.match(await savedFile(page), /^flag000 /m);
    });
    const saved = await savedFile(page);

    await page.reload({ waitUntil: 'load' });
    await check('a reload keeps the save and skips the consent screen', async () => {
      await waitScene(page, 'title');
      assert.equal(await savedFile(page), saved);
    });
    await check('continue enters the room with the saved game', async () => {
      await tap(page, 'ContinueButton');
      await waitScene(page, 'room1');
      assert.equal(await savedFile(page), saved);
      // The saved game had seen the story (flag 147); a game without that flag would open it now.
      assert.match(saved, /^flag147 1$/m);
      await page.evaluate(() => new Promise((r) => setTimeout(r, 500)));
      assert.equal(await page.evaluate(() => Module.ccall('escape_locate', 'string', ['string'], ['StoryClose'])), '');
    });
    await check('the page can be installed to the home screen', async () => {
      const cdp = await page.createCDPSession();
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors.map((e) => e.errorId), []);
      const manifest = await (await fetch(url + 'manifest.webmanifest')).json();
      assert.equal(manifest.orientation, 'portrait');
      assert.equal(manifest.display, 'fullscreen');
    });
    await check('without a network the page starts from its cache', async () => {
      await waitFor(page, 'the service worker', () => navigator.serviceWorker.controller !== null);
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: 'load' });
      await waitScene(page, 'title');
      await page.setOfflineMode(false);
      await tap(page, 'ContinueButton');
      await waitScene(page, 'room1');
    });
    await check('the back gesture is the back key: it opens the quit dialog', async () => {
      await page.goBack();
      await tap(page, 'QuitNo');
      assert.equal(await scene(page), 'room1');
      assert.equal(await page.evaluate(() => location.href), url);
    });
    await check('quitting ends the game with a notice to close the page', async () => {
      await page.goBack();
      await tap(page, 'QuitYes');
      await waitFor(page, 'the closing notice', () => Module.escapeEndedAs === 'quit');
      const text = await page.evaluate(() => document.getElementById('notice').textContent);
      assert.match(text, /close this page/);
    });
    await check('no errors on the page', () => assert.deepEqual(errors, []));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main()
  .catch((e) => { if (!failed) { failed++; console.log(`FAIL ${e.message}`); } })
  .finally(() => {
    console.log(`${passed} passed, ${failed} failed`);
    process.exitCode = failed ? 1 : 0;
  });
