// The page's drawing on a phone (390 x 844, device scale 3, Debian's chromium): a graphics context
// the browser takes away comes back without a reload and the game goes on; the interface drawn
// only where it changed equals it drawn whole; a frame that needs more copies than the texture
// budget holds draws in parts within it; over levels played in one visit the textures and cached
// canvases stay within their budgets (as the page reports them, not as times).
// Run: node --test tests/web/ (tests/web/run.sh does).
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {waitForLine, watchConsole} from './browser.mjs';
import {nextLevel, playLevel, tapButton, tapMove, until} from './play.mjs';
import {useBrowser} from './setup.mjs';

const MiB = 1024 * 1024;

const web = useBrowser();

async function level(query) {
  const context = await web.context();
  await context.route(web.url + 'LevelsConfig.json', (route) => route.fulfill({status: 503, body: ''}));
  const page = await context.newPage();
  const seen = watchConsole(page);
  await page.goto(web.url + query);
  await waitForLine(seen, /^scene 2$/);
  await tapButton(page, 'Start');
  await waitForLine(seen, /^state (Started|Tutorial)$/);
  return {context, page, seen};
}

// Distinct colours on a grid over the board's part of the picture as shown.
async function boardColours(page) {
  return page.evaluate(async () => {
    const canvas = await window.Module.probe.capture();
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const seen = new Set();
    for (let i = 0; i < 40; ++i) {
      for (let j = 0; j < 40; ++j) {
        const x = Math.floor(canvas.width * (0.05 + 0.9 * (i + 0.5) / 40));
        const y = Math.floor(canvas.height * (0.3 + 0.45 * (j + 0.5) / 40));
        const at = (y * canvas.width + x) * 4;
        seen.add((pixels[at] >> 3) + ',' + (pixels[at + 1] >> 3) + ',' + (pixels[at + 2] >> 3));
      }
    }
    return seen.size;
  });
}

describe('the drawing on a phone', {concurrency: false}, () => {
  test('a lost graphics context comes back without a reload and the game still answers a tap',
       {timeout: 90000}, async () => {
    const {context, page, seen} = await level('?seed=1&events=1&level=29');
    await until(page, () => window.Module.probe.move());
    assert.ok(await boardColours(page) > 25, 'the board is drawn before');
    const started = seen.lines.length;

    await page.evaluate(() => {
      const gl = document.getElementById('sprites').getContext('webgl');
      window.tumbletapLoseContext = gl.getExtension('WEBGL_lose_context');
      window.tumbletapLoseContext.loseContext();
    });
    await until(page, () => window.Module.probe.memory().contextLost);
    await page.evaluate(() => window.tumbletapLoseContext.restoreContext());
    await until(page, () => !window.Module.probe.memory().contextLost &&
                            window.Module.probe.memory().contextRestores === 1);
    const memory = await page.evaluate(() => window.Module.probe.memory());
    assert.equal(memory.contextLosses, 1);
    assert.ok(memory.textures > 0, 'the textures were made again');
    assert.ok(await boardColours(page) > 25, 'the board is drawn again');

    // The game goes on: a tap takes a move and the tiles fall.
    const cell = await until(page, () => window.Module.probe.move(), 20000);
    const at = await page.evaluate((c) => window.Module.probe.cell(c.row, c.column), cell);
    await page.touchscreen.tap(at.x, at.y);
    await waitForLine(seen, /^moves \d+$/, {from: started});
    await waitForLine(seen, /^spawn /, {from: started});
    assert.ok(!seen.lines.slice(started).some((line) => /^scene /.test(line)), 'the page was not started again');
    assert.ok(seen.warnings.some((w) => /graphics context was lost/.test(w)), 'the loss is in the console');
    assert.deepEqual(seen.errors, [], 'console errors');
    await context.close();
  });

  test('the interface drawn only where it changed, move after move, equals it drawn whole', {timeout: 120000},
       async () => {
    const {context, page, seen} = await level('?seed=1&events=1&level=29');
    for (let move = 0; move < 4; ++move) {
      await tapMove(page, seen);
      await page.waitForTimeout(300);  // the next tap while the score still counts and the "+N" rises
    }
    await until(page, () => window.Module.probe.move(), 30000);
    await page.waitForTimeout(1500);  // the last count and "+N" are over
    // The interface's own canvas (the sprites under it may move: a hint).
    const differing = await page.evaluate(async () => {
      const probe = window.Module.probe, canvas = window.Module.canvas;
      const read = () => canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      await probe.capture();
      const parts = read();
      probe.redrawInterface();
      await probe.capture();
      const whole = read();
      let count = 0;
      for (let i = 0; i < parts.length; ++i) count += parts[i] !== whole[i] ? 1 : 0;
      return count;
    });
    assert.equal(differing, 0, 'pixel channels that differ');
    assert.deepEqual(seen.errors, [], 'console errors');
    await context.close();
  });

  // The preview waits for Start until the page has nothing left to do between frames: the level's
  // tiles, the super elements and effects they make, the interface's pictures (a pressed button, the
  // star bar's fill) and the tutorial's (its fader, spotlight plates and caption plate; its lit tiles
  // are also an objective's icon) are decoded and copied by then, so the first moves decode no
  // picture and make no copy inside a frame.
  for (const {query, moves} of [{query: '?seed=1&events=1&level=1', moves: 2},
                                {query: '?seed=1&events=1&level=29', moves: 4}]) {
    test(`the pictures of ${query} are prepared while the preview waits for Start`, {timeout: 120000}, async () => {
      const context = await web.context();
      await context.route(web.url + 'LevelsConfig.json', (route) => route.fulfill({status: 503, body: ''}));
      const page = await context.newPage();
      const seen = watchConsole(page);
      await page.goto(web.url + query);
      await waitForLine(seen, /^scene 2$/);
      await until(page, () => window.Module.probe.memory().waiting === 0, 30000);
      const before = await page.evaluate(() => window.Module.probe.memory());
      await tapButton(page, 'Start');
      await waitForLine(seen, /^state (Started|Tutorial)$/);
      for (let move = 0; move < moves; ++move) {
        await tapMove(page, seen);
      }
      await until(page, () => window.Module.probe.move(), 30000);
      const after = await page.evaluate(() => window.Module.probe.memory());
      const where = JSON.stringify({before, after});
      assert.ok(before.copiesAhead > 0, where);
      assert.equal(after.decodesInFrame - before.decodesInFrame, 0, 'pictures first decoded inside a frame; ' + where);
      assert.equal(after.copiesInFrame - before.copiesInFrame, 0,
                   'copies made inside a frame, the last ones: ' + after.inFrame.slice(-10).join(', '));
      assert.deepEqual(seen.errors, [], 'console errors');
      await context.close();
    });
  }

  test('a frame that needs more copies than the texture budget holds draws in parts and stays within it',
       {timeout: 120000}, async () => {
    const context = await web.context();
    await context.route(web.url + 'LevelsConfig.json', (route) => route.fulfill({status: 503, body: ''}));
    const page = await context.newPage();
    const seen = watchConsole(page);
    await page.goto(web.url + '?seed=1&events=1&level=29');
    // Two pages from the first frame on: the menu's and the board's pictures need more than that.
    const budget = 2 * 4 * MiB;
    await until(page, () => window.Module?.probe?.setTextureBudget !== undefined);
    await page.evaluate((bytes) => window.Module.probe.setTextureBudget(bytes), budget);
    await waitForLine(seen, /^scene 2$/);
    await tapButton(page, 'Start');
    await waitForLine(seen, /^state (Started|Tutorial)$/);
    for (let move = 0; move < 3; ++move) {
      await tapMove(page, seen);
      const memory = await page.evaluate(() => window.Module.probe.memory());
      assert.ok(memory.textureBytes <= budget, JSON.stringify(memory));
    }
    await until(page, () => window.Module.probe.move(), 30000);
    const memory = await page.evaluate(() => window.Module.probe.memory());
    assert.ok(memory.textureBytes <= budget, JSON.stringify(memory));
    assert.ok(memory.earlyDraws > 0, 'some frame needed more than the budget: ' + JSON.stringify(memory));
    assert.ok(await boardColours(page) > 25, 'the board is drawn whole');
    assert.deepEqual(seen.errors, [], 'console errors');
    await context.close();
  });

  test('textures and cached canvases stay within their budgets over levels played in one visit',
       {timeout: 600000}, async () => {
    const {context, page, seen} = await level('?seed=1&events=1&level=2');
    let from = 0;
    const held = [];
    for (let played = 1; played <= 3; ++played) {
      const outcome = await playLevel(page, seen, {from});
      await page.waitForTimeout(1500);
      const memory = await page.evaluate(() => window.Module.probe.memory());
      held.push(memory);
      const where = `after level ${played}: ${JSON.stringify(memory)}`;
      assert.ok(memory.webgl, 'the sprites go through WebGL');
      assert.ok(memory.textureBytes <= 32 * MiB, where);
      assert.ok(memory.canvasBytes <= 16 * MiB, where);
      assert.ok(memory.largestCanvasBytes < memory.screenBytes / 2, 'no cached canvas of the screen\'s size; ' + where);
      if (played < 3) from = await nextLevel(page, seen, outcome);
    }
    assert.deepEqual(seen.errors, [], 'console errors');
    await context.close();
  });
});
