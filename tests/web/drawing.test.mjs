// The page's drawing on a phone (390 x 844, device scale 3, Debian's chromium): a graphics context
// the browser takes away comes back without a reload and the game goes on; the interface drawn
// only where it changed equals it drawn whole; numbers drawn from their glyphs land on the pixels
// fillText gives them, and a level's changing numbers are no longer laid out as new texts; a frame
// that needs more copies than the texture budget holds draws in parts within it; over levels
// played in one visit the textures and cached canvases stay within their budgets (as the page
// reports them, not as times).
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

  // Each case draws its number both ways on two canvases like the interface's (transparent over
  // the sprites, or opaque without WebGL) and compares them as shown (premultiplied). Fully opaque
  // text is expected equal to the bit. Faded text may differ by 2 of 255: the glyph's coverage is
  // kept in 8 bits and then multiplied by the alpha, where fillText multiplies before rounding once.
  test('numbers drawn from their glyphs land on the pixels fillText gives them', {timeout: 120000}, async () => {
    const context = await web.context();
    const page = await context.newPage();
    const seen = watchConsole(page);
    await page.goto(web.url + '?seed=1');
    await until(page, () => window.Module?.probe?.button('Play'), 30000);
    const found = await page.evaluate(() => {
      const probe = window.Module.probe;
      const texts = ['0', '7', '74', '1234567890', '+45', '12 / 30', '9,999', '70707', '+1'];
      const looks = [{alpha: 1, colour: [1, 1, 1], opaque: false}, {alpha: 1, colour: [0.26, 0.16, 0.08], opaque: true},
                     {alpha: 0.55, colour: [0.26, 0.16, 0.08], opaque: false}, {alpha: 0.3, colour: [1, 0.85, 0.2], opaque: true}];
      const W = 640, H = 150;
      const canvases = {};
      const surface = (opaque, key) => {
        const name = key + opaque;
        if (!canvases[name]) {
          const canvas = document.createElement('canvas');
          canvas.width = W;
          canvas.height = H;
          canvases[name] = canvas.getContext('2d', {alpha: !opaque});
        }
        const ctx = canvases[name];
        ctx.clearRect(0, 0, W, H);
        if (opaque) {
          ctx.fillStyle = '#1a5163';
          ctx.fillRect(0, 0, W, H);
        }
        return ctx;
      };
      const shown = (ctx) => {
        const data = ctx.getImageData(0, 0, W, H).data;
        const out = new Float32Array(data.length);
        for (let i = 0; i < data.length; i += 4) {
          for (let k = 0; k < 3; ++k) out[i + k] = data[i + k] * data[i + 3] / 255;
          out[i + 3] = data[i + 3];
        }
        return out;
      };
      const wrong = [];
      let cases = 0, inked = 0, worstFaded = 0;
      for (const text of texts) {
        for (const size of [24, 37, 48, 61, 90]) {
          for (const align of [0, 1, 2]) {
            for (const left of [200, 200.3, 233.71]) {
              const look = looks[cases++ % looks.length];
              const box = [left, 40, 180, 70];
              const colour = [...look.colour, look.alpha];
              const glyphs = surface(look.opaque, 'glyphs');
              probe.useGlyphs(true);
              probe.drawText(glyphs, text, size, align, box, colour);
              const filled = surface(look.opaque, 'fill');
              probe.useGlyphs(false);
              probe.drawText(filled, text, size, align, box, colour);
              const a = shown(glyphs), b = shown(filled);
              let worst = 0, ink = 0;
              for (let i = 0; i < a.length; ++i) {
                worst = Math.max(worst, Math.round(Math.abs(a[i] - b[i])));
                if (!look.opaque && (i & 3) === 3 && b[i] > 0) ++ink;
              }
              if (!look.opaque || ink > 0) ++inked;
              if (look.alpha < 1) worstFaded = Math.max(worstFaded, worst);
              if (worst > (look.alpha < 1 ? 2 : 0)) wrong.push({text, size, align, left, ...look, worst});
            }
          }
        }
      }
      probe.useGlyphs(true);
      return {cases, inked, worstFaded, wrong};
    });
    assert.equal(found.cases, 405);
    assert.deepEqual(found.wrong, [], 'cases whose pixels differ more than allowed');

    // Only numbers are drawn from the glyphs; any other text goes through fillText.
    const paths = await page.evaluate(() => {
      const probe = window.Module.probe;
      const ctx = document.createElement('canvas').getContext('2d');
      return ['1234', '+12', '12 / 30', '9,999', 'Score 40', '-4', '1.5', 'LV 3', '3 MOVES', '★ 5'].map((text) => {
        const before = probe.memory();
        probe.drawText(ctx, text, 40, 1, [0, 0, 300, 60], [1, 1, 1, 1]);
        const after = probe.memory();
        return `${text}: ${after.uiNumbers - before.uiNumbers} from the glyphs, ${after.uiTexts - before.uiTexts} by fillText`;
      });
    });
    assert.deepEqual(paths, ['1234: 1 from the glyphs, 0 by fillText', '+12: 1 from the glyphs, 0 by fillText',
                             '12 / 30: 1 from the glyphs, 0 by fillText', '9,999: 1 from the glyphs, 0 by fillText',
                             'Score 40: 0 from the glyphs, 1 by fillText', '-4: 0 from the glyphs, 1 by fillText',
                             '1.5: 0 from the glyphs, 1 by fillText', 'LV 3: 0 from the glyphs, 1 by fillText',
                             '3 MOVES: 0 from the glyphs, 1 by fillText', '★ 5: 0 from the glyphs, 1 by fillText']);
    assert.deepEqual(seen.errors, [], 'console errors');
    await context.close();
  });

  test('a level\'s changing numbers are drawn from their glyphs, not laid out as new texts, and look the same',
       {timeout: 120000}, async () => {
    const {context, page, seen} = await level('?seed=1&events=1&level=29');
    const counts = async () => page.evaluate(() => window.Module.probe.memory());
    const played = async (moves) => {
      const before = await counts();
      for (let move = 0; move < moves; ++move) {
        await tapMove(page, seen);
        await page.waitForTimeout(300);
      }
      await until(page, () => window.Module.probe.move(), 30000);
      await page.waitForTimeout(1500);  // the count-up and the "+N" are over
      const after = await counts();
      const did = {};
      for (const key of ['uiTexts', 'uiNumbers', 'textsMeasured', 'glyphsMade']) did[key] = after[key] - before[key];
      return did;
    };
    // The first moves' numbers have their glyph copies made between frames (on a busy machine
    // that waits for idle time).
    await played(3);
    await until(page, () => window.Module.probe.memory().waiting === 0, 60000);
    const withGlyphs = await played(3);
    await page.evaluate(() => window.Module.probe.useGlyphs(false));
    const withoutGlyphs = await played(3);
    const where = JSON.stringify({withGlyphs, withoutGlyphs});
    // What is still measured and laid out are the texts that are not numbers (a hint's caption).
    assert.ok(withGlyphs.uiNumbers > 100, where);
    assert.equal(withoutGlyphs.uiNumbers, 0, where);
    assert.ok(withoutGlyphs.textsMeasured > 10, where);
    assert.ok(withGlyphs.textsMeasured < withoutGlyphs.textsMeasured / 4, 'new texts measured; ' + where);
    assert.ok(withGlyphs.uiTexts < withoutGlyphs.uiTexts / 4, 'texts laid out; ' + where);

    // The interface at rest, drawn both ways.
    const differing = await page.evaluate(async () => {
      const probe = window.Module.probe, canvas = window.Module.canvas;
      const read = async () => {
        await probe.capture();
        return canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      };
      const filled = await read();
      probe.useGlyphs(true);
      const glyphs = await read();
      let count = 0;
      for (let i = 0; i < glyphs.length; ++i) count += glyphs[i] !== filled[i] ? 1 : 0;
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
