// The game on screens of several phones and a tablet: the canvas never holds more pixels than the
// 1080 x 1920 pictures (nor fewer than the page has points), a phone held sideways is asked to turn
// upright, and the frames of the room's cross-fades are timed and printed by size (machines running
// the checks are shared, so the times are shown, not held to a bound).
//
//   node screen_test.js SITE_DIR [OUT_DIR]
'use strict';

const { assert, GamePage, checks, intoNewRoom, launch, phone, serve, sleep, throughConsent } = require('./browser');

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node screen_test.js SITE_DIR [OUT_DIR]');
  process.exit(2);
}
const run = checks(outDir);
const { check } = run;
const kSlowFrameMs = 33;
const kFades = 8;
const kScreens = [
  { name: 'small phone', width: 360, height: 740, scale: 2, fades: true },
  { name: 'large phone', width: 412, height: 915, scale: 3, fades: true },
  { name: 'tablet', width: 800, height: 1280, scale: 2, fades: true },
  { name: 'phone held sideways', width: 915, height: 412, scale: 3, fades: false },
];

// Frame intervals (ms) while `seconds` pass, by the page's own frame clock.
function recordFrames(seconds) {
  window.escapeFrames = [];
  let last = 0;
  const end = performance.now() + seconds * 1000;
  const next = (t) => {
    if (last) window.escapeFrames.push(t - last);
    last = t;
    if (t < end) requestAnimationFrame(next);
  };
  requestAnimationFrame(next);
  return true;
}

async function crossFades(game) {
  const left = await game.locate('V001_Left');
  await game.evaluate(recordFrames, kFades * 0.6);
  for (let i = 0; i < kFades; i++) {
    const at = i % 2 === 0 ? left : await game.locate('V007_Right');
    await game.touchDown(at.x, at.y);
    await game.touchUp();
    await sleep(600);
  }
  await game.waitFor('the frames to be counted', () => performance.now() > 0 && window.escapeFrames.length > 0);
  await sleep(200);
  return game.evaluate(() => window.escapeFrames);
}

async function main() {
  const site = await serve(siteDir);
  const browser = await launch();
  const figures = [];
  try {
    let first = true;
    for (const screen of kScreens) {
      const game = await GamePage.open(browser, site.url, phone(screen.width, screen.height, screen.scale));
      run.page = game;
      const label = `${screen.name} ${screen.width} x ${screen.height} at ${screen.scale}`;
      if (first) await throughConsent(game);
      else await game.waitScene('title');
      first = false;
      await check(`${label}: the canvas has at most the pictures' pixels`, async () => {
        const size = await game.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height,
                                                  cssW: Module.canvas.clientWidth, cssH: Module.canvas.clientHeight }));
        console.log(`     canvas ${size.w} x ${size.h} for ${size.cssW} x ${size.cssH} points`);
        assert.ok(size.w <= 1080 && size.h <= 1920, `${size.w} x ${size.h}`);
        assert.ok(size.w >= size.cssW && size.h >= size.cssH, 'fewer pixels than points');
      });
      await check(`${label}: ${screen.fades ? 'upright, the game shows' : 'sideways, the page asks to turn the phone'}`, async () => {
        const turn = await game.evaluate(() => !document.getElementById('turn-upright').hidden);
        assert.equal(turn, !screen.fades);
      });
      if (screen.fades) {
        await intoNewRoom(game);
        const frames = await crossFades(game);
        const slow = frames.filter((ms) => ms > kSlowFrameMs).length;
        figures.push(`${label}: ${slow} of ${frames.length} frames over ${kSlowFrameMs} ms`);
      }
      await check(`${label}: no errors on the page`, () => assert.deepEqual(game.errors, []));
      await game.page.close();
    }
  } finally {
    for (const line of figures) console.log(`     cross-fades, ${line}`);
    await browser.close();
    site.close();
  }
}

run.finish(main());
