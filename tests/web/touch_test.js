// The page under a player's fingers, with the browser's own rules and no gesture granted: the sound
// starts at the first tap, a swipe scrolls a drop-down list and a tap picks from it, nothing asks
// for full screen, an outside page opens when the finger
// lifts and the game answers touches when the player comes back, a finger left down when the page
// was hidden is released, back on a browser that is not Android's leaves only when asked twice, and
// on Android back is the game's until the game has ended.
//
//   node touch_test.js SITE_DIR [OUT_DIR]
'use strict';

const { assert, GamePage, checks, launch, phone, serve, sleep, throughConsent, kIphoneAgent } = require('./browser');

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node touch_test.js SITE_DIR [OUT_DIR]');
  process.exit(2);
}
const run = checks(outDir);
const { check } = run;

// Counts the page's requests for full screen, whoever makes them.
const kCountFullScreen = `
  window.escapeFullScreenAsks = 0;
  for (const name of ['requestFullscreen', 'webkitRequestFullscreen']) {
    const own = Element.prototype[name];
    if (own) Element.prototype[name] = function () { window.escapeFullScreenAsks++; return own.apply(this, arguments); };
  }`;

async function main() {
  const site = await serve(siteDir);
  const browser = await launch();
  try {
    const game = await GamePage.open(browser, null, phone(360, 740, 2));
    run.page = game;
    await game.page.evaluateOnNewDocument(kCountFullScreen);
    await game.navigate(site.url);
    const audio = () => game.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);

    await check('before any input the page has no gesture and no sound', async () => {
      await game.waitScene('gdpr');
      assert.equal(await game.evaluate(() => navigator.userActivation.hasBeenActive), false);
      assert.equal(await audio(), 'suspended');
    });
    const list = await game.locate('CountryList');
    await check('the sound runs after the first tap', async () => {
      await game.tapAt(list.x, list.y);
      await game.waitFor('the sound to start', () => Module.SDL2.audioContext.state === 'running');
    });
    await check('a quick swipe scrolls the open list, a tap picks from it', async () => {
      const country = () => game.evaluate(() => Module.ccall('escape_label', 'string', ['string'], ['CountryName']));
      const before = await country();
      assert.notEqual(before, '');
      // From the fifth row of the open list up by about three rows: the swipe ends on the list.
      const rowHeight = (await game.evaluate(() => Module.canvas.clientHeight)) * 120 / 1920;
      const row = { x: list.x, y: list.y + 5 * rowHeight };
      await game.touchDown(row.x, row.y);
      for (let i = 1; i <= 3; i++) await game.touchMove(row.x, row.y - rowHeight * i);
      await game.touchUp();
      await game.frames(3);
      assert.equal(await country(), before, 'the swipe picked a country');
      await game.tapAt(row.x, row.y);
      await game.waitFor('the picked country', (b) => Module.ccall('escape_label', 'string', ['string'], ['CountryName']) !== b, before);
    });
    await check('nothing asked for full screen', async () => {
      assert.equal(await game.evaluate(() => window.escapeFullScreenAsks), 0);
      assert.equal(await game.evaluate(() => document.fullscreenElement), null);
    });
    await game.tap('SelectButton');
    if (await game.shows('ConsentYes')) await game.tap('ConsentYes');
    await game.waitScene('title');

    await check('an outside page opens when the finger lifts, and touches work after coming back', async () => {
      const { x, y } = await game.locate('PrivacyButton');
      const opened = [];
      const onTarget = (t) => { if (t.type() === 'page') opened.push(t); };
      browser.on('targetcreated', onTarget);
      await game.touchDown(x, y);
      // Time for a few frames (not counted by the page's frames: a page opened over it stops them).
      await sleep(300);
      assert.equal(opened.length, 0, 'opened while the finger was still down');
      await game.touchUp();
      const start = Date.now();
      while (!opened.length && Date.now() - start < 5000) await sleep(50);
      browser.off('targetcreated', onTarget);
      assert.equal(opened.length, 1, 'no page opened at the release');
      const outside = await opened[0].page();
      await outside.bringToFront();
      await sleep(300);
      await outside.close();
      await game.page.bringToFront();
      await game.tap('NewGameButton');
      await game.waitScene('room1');
    });
    await check('a finger down when the page is hidden is released', async () => {
      await game.reload();
      await game.waitScene('title');
      const { x, y } = await game.locate('MusicButton');
      await game.touchDown(x, y);
      await game.frames(2);
      const other = await browser.newPage();
      await other.bringToFront();
      await game.waitFor('the game page to be hidden', () => document.visibilityState === 'hidden');
      await other.close();
      await game.page.bringToFront();
      await game.waitFor('the game page to show again', () => document.visibilityState === 'visible');
      // The browser never tells of that finger again; the next one must be the game's.
      await game.tap('NewGameButton');
      await game.waitScene('room1');
    });
    await check('no errors on the page', () => assert.deepEqual(game.errors, []));
    await game.page.close();

    const iphone = await GamePage.open(browser, 'about:blank', phone(390, 844, 3, kIphoneAgent));
    run.page = iphone;
    await iphone.navigate(site.url);
    await check('back on a browser that is not Android asks once more, then leaves', async () => {
      await iphone.waitScene('title');
      await iphone.tap('MusicButton');
      await iphone.tap('BgmClose');
      await iphone.page.goBack();
      await iphone.frames(2);
      assert.equal(await iphone.evaluate(() => location.href), site.url);
      assert.equal(await iphone.scene(), 'title');
      assert.match(await iphone.evaluate(() => [...document.querySelectorAll('.escape-line')]
        .filter((e) => !e.hidden).map((e) => e.textContent).join('|')), /Back once more leaves/);
      await iphone.page.goBack();
      await iphone.page.waitForFunction(() => location.href === 'about:blank', { timeout: 10000 });
    });
    await check('no errors on the page', () => assert.deepEqual(iphone.errors, []));
    await iphone.page.close();

    const android = await GamePage.open(browser, 'about:blank', phone(360, 740, 2));
    run.page = android;
    await android.navigate(site.url);
    await check('on Android back opens the quit dialog, and after quitting it leaves the page', async () => {
      await android.waitScene('title');
      await android.tap('MusicButton');
      await android.tap('BgmClose');
      await android.page.goBack();
      await android.tap('QuitYes');
      await android.waitFor('the closing notice', () => Module.escapeEndedAs === 'quit');
      await android.page.goBack();
      await android.page.waitForFunction(() => location.href === 'about:blank', { timeout: 10000 });
    });
    await check('no errors on the page', () => assert.deepEqual(android.errors, []));
  } finally {
    await browser.close();
    site.close();
  }
}

run.finish(main());
