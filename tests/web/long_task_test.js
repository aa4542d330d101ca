// The page's long tasks once the title is on screen, printed with what the player was doing then
// and how much of each the game's frames and sound took: Chromium's long-task observer watches from
// the page's start while the checks play from the title into the room of a new game, change views,
// pick an item up and put its page away, with the music playing. Tasks before the title are the
// browser's and the page's start (compiling the program, the first asset package, the splash and
// the consent screen). The browser's own part of a task is told apart: after a frame the browser
// draws the canvas in the same task, and on a software renderer it waits there for the pixels.
// Machines running the checks are shared, so the times are shown, not held to a bound (figures in
// BENCHMARKS.md); what is held is that the music runs, that the pictures were decoded by the
// browser on the page's worker (none failed there, which would have put them back on the page's
// thread) and that the page reports no error on the walk.
//
//   node long_task_test.js SITE_DIR [OUT_DIR]
'use strict';

const { assert, GamePage, checks, launch, phone, serve, sleep, throughConsent } = require('./browser');

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node long_task_test.js SITE_DIR [OUT_DIR]');
  process.exit(2);
}
const run = checks(outDir);
const { check } = run;
const kLongestMs = 50;
// Views and an item of the room, tapped in turn as a player walks round.
const kWalk = ['V001_TopShelf', 'V063_Seeds', 'Page03_Close', 'V064_Back', 'V001_Left', 'V007_Left', 'V006_Right',
               'V007_Right'];

// In the page from its first line: every long task, and the page's time when the title was first
// drawn (the scene is the title and a frame has passed since).
const kObserve = `
  window.escapeLongTasks = [];
  window.escapeSteps = [];
  window.escapeTitleAt = 0;
  // The game's own turns (its frame callbacks) longer than a few ms, to tell its work within a long
  // task from the browser's (its drawing of the canvas on a software renderer waits on the thread).
  window.escapeTurns = [];
  window.escapeSound = [];
  const own = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => own((t) => {
    const start = performance.now();
    callback(t);
    const ms = performance.now() - start;
    if (ms > 5) window.escapeTurns.push({ start, ms });
  });
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.escapeLongTasks.push({ start: e.startTime, ms: e.duration });
  }).observe({ type: 'longtask', buffered: true });
  const watch = () => {
    if (window.Module && Module.escapeFirstFrameMs && Module.ccall('escape_scene', 'string', [], []) === 'title') {
      requestAnimationFrame(() => { window.escapeTitleAt = performance.now(); });
      return;
    }
    requestAnimationFrame(watch);
  };
  requestAnimationFrame(watch);`;

// Notes in the page what the player does from now on.
function step(game, what) {
  return game.evaluate((w) => { window.escapeSteps.push({ at: performance.now(), what: w }); return true; }, what);
}

// Run in the page: the sound device's callbacks (the game's mixer, on the page's thread) longer than
// a few ms are noted from now on. False while the page has no sound device.
function timeSound() {
  const node = Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
  if (!node) return false;
  const own = node.onaudioprocess;
  node.onaudioprocess = (e) => {
    const start = performance.now();
    own(e);
    const ms = performance.now() - start;
    if (ms > 5) window.escapeSound.push({ start, ms });
  };
  return true;
}

// The time of `spans` within a task.
function within(task, spans) {
  return spans.filter((t) => t.start >= task.start && t.start < task.start + task.ms).reduce((sum, t) => sum + t.ms, 0);
}

// A task with what the game did in it: its frames and its sound; the rest is the browser's (its
// drawing of the canvas, which waits on the page's thread with a software renderer) or the page's
// other scripts (the asset packages' unpacking).
function describe(task, steps, own) {
  const during = steps.filter((s) => s.at <= task.start).pop();
  return `${Math.round(task.ms)} ms at ${(task.start / 1000).toFixed(2)} s, the game's frames ` +
         `${Math.round(within(task, own.turns))} ms, its sound ${Math.round(within(task, own.sound))} ms ` +
         `(${during ? during.what : 'the page\'s start'})`;
}

async function main() {
  const site = await serve(siteDir);
  const browser = await launch();
  try {
    const game = await GamePage.open(browser, null, phone(412, 915, 3));
    run.page = game;
    await game.page.evaluateOnNewDocument(kObserve);
    await game.navigate(site.url);
    await throughConsent(game);
    await game.waitFor('the title to be drawn', () => window.escapeTitleAt > 0);
    await step(game, 'the title');
    await check('the music plays after the first taps', async () => {
      const state = await game.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
      assert.equal(state, 'running');
      assert.ok(await game.evaluate(timeSound), 'no sound device');
    });
    // The room's pictures and sounds arrive while the title shows.
    await sleep(3000);
    await step(game, 'a new game');
    await game.tap('NewGameButton');
    await game.waitScene('room1');
    await step(game, 'closing the greeting windows');
    await game.tap('HowtoClose');
    await game.waitFor('how to play to slide off', () => !Module.ccall('escape_locate', 'string', ['string'], ['HowtoClose']));
    await game.tap('StoryClose');
    await game.waitFor('the room to show', () => ['HowtoClose', 'StoryClose', 'NowLoading']
      .every((n) => !Module.ccall('escape_locate', 'string', ['string'], [n])));
    // A tap waits for its object to be on screen: the item's page (and its close button) shows only
    // once the item was picked up.
    for (const name of kWalk) {
      await step(game, `a tap on ${name}`);
      await game.tap(name);
      await sleep(700);
    }
    await step(game, 'the room with its music');
    await sleep(3000);

    const { tasks, steps, titleAt, ...own } = await game.evaluate(() => ({
      tasks: window.escapeLongTasks, steps: window.escapeSteps, titleAt: window.escapeTitleAt,
      turns: window.escapeTurns, sound: window.escapeSound,
    }));
    const before = tasks.filter((t) => t.start < titleAt);
    const after = tasks.filter((t) => t.start >= titleAt);
    console.log(`     title drawn at ${(titleAt / 1000).toFixed(2)} s; long tasks before it: ` +
                `${before.map((t) => describe(t, [], own)).join(', ') || 'none'}`);
    console.log(`     long tasks from the title on: ${after.map((t) => describe(t, steps, own)).join(', ') || 'none'}`);
    const heavy = after.filter((t) => within(t, own.turns) + within(t, own.sound) > kLongestMs);
    console.log(`     from the title on, ${heavy.length} of ${after.length} long tasks hold more than ` +
                `${kLongestMs} ms of the game's work`);
    await check('the pictures are decoded on the page\'s worker', async () => {
      const counts = await game.evaluate(() => Module.escapePictures && Module.escapePictures.counts);
      assert.ok(counts, 'the page has no picture worker');
      assert.ok(counts.decoded > 0, 'none decoded there');
      assert.equal(counts.failed, 0);
      console.log(`     ${counts.decoded} pictures decoded on the page's worker`);
    });
    await check('no errors on the page', () => assert.deepEqual(game.errors, []));
  } finally {
    await browser.close();
    site.close();
  }
}

run.finish(main());
