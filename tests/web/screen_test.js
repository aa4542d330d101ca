// The game on screens of several phones and a tablet: the canvas never holds more pixels than the
// 1080 x 1920 pictures (nor fewer than the page has points), a phone held sideways is asked to turn
// upright, a tap's ring is drawn by the page where the finger went without the canvas being drawn
// for it, a blend ends on a picture drawn without it, and the frames of the room's cross-fades are
// timed and printed by size (machines running the checks are shared, so the times are shown, not
// held to a bound).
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
// The window's ring: its size in canvas units, how it grows, how long it lasts.
const kRing = { size: 170, from: 0.7, to: 1.2, seconds: 0.35 };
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

// Counts, for each frame in which the page drew into a WebGL canvas, its draw calls: [time, calls].
const kCountDraws = `
  window.escapeDraws = [];
  (() => {
    let calls = 0;
    for (const type of [WebGLRenderingContext, WebGL2RenderingContext]) {
      for (const name of ['drawArrays', 'drawElements']) {
        const own = type.prototype[name];
        type.prototype[name] = function () { calls++; return own.apply(this, arguments); };
      }
    }
    const count = (t) => {
      if (calls) window.escapeDraws.push([t, calls]);
      calls = 0;
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  })();`;

// Run in the page: the tap rings it shows, each as its centre and width in points (null for none
// when `orNull`, to be waited for).
function ringsShown(orNull) {
  const rings = [...document.querySelectorAll('#tap-rings img')].map((ring) => {
    const box = ring.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2, size: box.width };
  });
  return rings.length || !orNull ? rings : null;
}

// A tap on an empty slot of the room's item bar, which answers nothing: the page shows the ring
// there, at the window's size, gone once its time is over, and the canvas is not drawn for it.
async function ringWhereTapped(game) {
  const at = await game.locate('Slot01');
  await game.waitFor('the room to be still', () => {
    const draws = window.escapeDraws;
    return !draws.length || performance.now() - draws[draws.length - 1][0] > 500;
  });
  const unit = await game.evaluate(() => Math.min(Module.canvas.clientWidth / 1080, Module.canvas.clientHeight / 1920));
  const drawnBefore = await game.evaluate(() => window.escapeDraws.length);
  await game.touchDown(at.x, at.y);
  const rings = await game.waitFor('the ring', ringsShown, true);
  await game.touchUp();
  assert.equal(rings.length, 1);
  const ring = rings[0];
  assert.ok(Math.abs(ring.x - at.x) < 1 && Math.abs(ring.y - at.y) < 1, `ring at ${ring.x}, ${ring.y} for ${at.x}, ${at.y}`);
  const smallest = kRing.size * kRing.from * unit, largest = kRing.size * kRing.to * unit;
  assert.ok(ring.size > smallest - 1 && ring.size < largest + 1, `ring of ${ring.size} points, not ${smallest} to ${largest}`);
  await sleep(kRing.seconds * 1000 + 300);
  assert.deepEqual(await game.evaluate(ringsShown, false), [], 'the ring stays');
  const drawn = await game.evaluate((from) => window.escapeDraws.length - from, drawnBefore);
  assert.ok(drawn <= 2, `the canvas was drawn in ${drawn} frames for the ring`);
}

async function crossFades(game) {
  const left = await game.locate('V001_Left');
  await game.evaluate(recordFrames, kFades * 0.6);
  const taps = [];
  for (let i = 0; i < kFades; i++) {
    const at = i % 2 === 0 ? left : await game.locate('V007_Right');
    taps.push(await game.evaluate(() => performance.now()));
    await game.touchDown(at.x, at.y);
    await game.touchUp();
    await sleep(600);
  }
  await game.waitFor('the frames to be counted', () => performance.now() > 0 && window.escapeFrames.length > 0);
  await sleep(200);
  return { taps, frames: await game.evaluate(() => window.escapeFrames) };
}

// Every change of view that blended in ends on a frame drawn without the blend, which has fewer draw
// calls than the frames of the blend before it (a part-way frame left on the screen would show the
// view before through the new one). `taps`: when each change was asked for.
async function blendsEnd(game, taps) {
  const draws = await game.evaluate((t0) => window.escapeDraws.filter(([t]) => t >= t0), taps[0]);
  const runs = taps.map((start, i) => draws.filter(([t]) => t >= start && (i + 1 === taps.length || t < taps[i + 1]))
    .map(([, calls]) => calls));
  // The first frame of a run draws the view before too; a blend shown in it alone says nothing.
  const blends = runs.filter((calls) => calls.length >= 3);
  assert.ok(blends.length >= kFades / 2, `${blends.length} blends seen`);
  for (const calls of blends) {
    assert.ok(calls[calls.length - 1] < Math.max(...calls.slice(1)), `draw calls of a blend's frames: ${calls}`);
  }
}

async function main() {
  const site = await serve(siteDir);
  const browser = await launch();
  const figures = [];
  try {
    let first = true;
    for (const screen of kScreens) {
      const game = await GamePage.open(browser, null, phone(screen.width, screen.height, screen.scale));
      run.page = game;
      await game.page.evaluateOnNewDocument(kCountDraws);
      await game.navigate(site.url);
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
        await check(`${label}: a tap's ring shows where the finger went, drawn by the page`, () => ringWhereTapped(game));
        const { taps, frames } = await crossFades(game);
        const slow = frames.filter((ms) => ms > kSlowFrameMs).length;
        figures.push(`${label}: ${slow} of ${frames.length} frames over ${kSlowFrameMs} ms`);
        await check(`${label}: every blend ends on a frame drawn without it`, () => blendsEnd(game, taps));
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
