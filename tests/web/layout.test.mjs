// The page laid out for the screen it has, and played without a touch: phones upright and sideways and
// a tablet (screenshots of the menu and a level of each go to TUMBLETAP_WEB_SHOTS, default
// build/web/screenshots), and the accessible layer: every button of the menu, the settings and the
// level's panels found by role and name, a level started and paused with Tab and Enter, the moves said
// through the live region. Run: node --test tests/web/ (tests/web/run.sh does).
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {launch, Phone, startServer, waitForLine, watchConsole} from './browser.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageFolder = process.env.TUMBLETAP_WEB_PAGE || join(root, 'build/web/page');
const shots = process.env.TUMBLETAP_WEB_SHOTS || join(root, 'build/web/screenshots');

let server;
let browser;

before(async () => {
  mkdirSync(shots, {recursive: true});
  server = await startServer(pageFolder);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function until(page, probe, arg = null, timeout = 15000) {
  const end = performance.now() + timeout;
  for (;;) {
    const value = await page.evaluate(probe, arg).catch(() => null);
    if (value) return value;
    if (performance.now() > end) throw new Error('timed out waiting for ' + probe);
    await page.waitForTimeout(60);
  }
}

// The named button once it has stopped moving (the preview slides in), in CSS pixels.
async function restingButton(page, name) {
  let last = null;
  for (let i = 0; i < 120; ++i) {
    const point = await page.evaluate((n) => window.Module?.probe?.button(n) ?? null, name);
    if (point && last && Math.abs(point.x - last.x) < 0.5 && Math.abs(point.y - last.y) < 0.5) return point;
    last = point;
    await page.waitForTimeout(120);
  }
  throw new Error(`no button "${name}" came to rest`);
}

const screens = [
  {name: '390x844', viewport: {width: 390, height: 844}, deviceScaleFactor: 3, wide: false},
  {name: '844x390', viewport: {width: 844, height: 390}, deviceScaleFactor: 3, wide: true},
  {name: '360x640', viewport: {width: 360, height: 640}, deviceScaleFactor: 3, wide: false},
  {name: '820x1180', viewport: {width: 820, height: 1180}, deviceScaleFactor: 2, wide: false},
];

describe('the page on the screen it has', {concurrency: false}, () => {
  for (const screen of screens) {
    test(`lays the menu and a level out on ${screen.name}`, {timeout: 90000}, async () => {
      const context = await browser.newContext({...Phone, viewport: screen.viewport,
                                                deviceScaleFactor: screen.deviceScaleFactor});
      const page = await context.newPage();
      const seen = watchConsole(page);
      await page.goto(server.url + '?seed=3&events=1');
      await waitForLine(seen, /^scene 1$/, {timeout: 10000});
      const play = await restingButton(page, 'Play');
      await page.waitForTimeout(500);
      await page.screenshot({path: join(shots, `menu-${screen.name}.png`)});
      await page.touchscreen.tap(play.x, play.y);
      await waitForLine(seen, /^scene 2$/);
      const start = await restingButton(page, 'Start');
      await page.touchscreen.tap(start.x, start.y);
      await waitForLine(seen, /^state (Started|Tutorial)$/);
      await page.waitForTimeout(900);
      await page.screenshot({path: join(shots, `level-${screen.name}.png`)});

      // The first level's board is 6 x 6.
      const {width, height} = screen.viewport;
      const first = await page.evaluate(() => window.Module.probe.cell(0, 0));
      const last = await page.evaluate(() => window.Module.probe.cell(5, 5));
      const tile = Math.abs(last.x - first.x) / 5;
      const board = {left: Math.min(first.x, last.x) - tile / 2, right: Math.max(first.x, last.x) + tile / 2,
                     top: Math.min(first.y, last.y) - tile / 2, bottom: Math.max(first.y, last.y) + tile / 2};
      const pause = await page.evaluate(() => window.Module.probe.button('Pause'));
      // The pause button's middle is 130 px of the 1080 x 1920 reference down from the top edge (the
      // bar in the wide layout's column grows up to 1.5 times).
      const scale = Math.min(width / 1080, height / 1920);
      const grown = screen.wide ? 1.5 : 1;
      assert.ok(pause.y > 130 * scale - 2 && pause.y < 130 * scale * grown + 2,
                `the HUD is against the top edge (pause at ${pause.y})`);
      assert.ok(tile >= 34, `tiles of ${tile.toFixed(1)} CSS px`);
      if (screen.wide) {
        // The HUD stands beside the board, which uses the height.
        assert.ok(pause.x < board.left, `the pause button (${pause.x}) left of the board (${board.left})`);
        assert.ok(board.bottom - board.top > height * 0.5, 'the board takes the height');
      } else {
        // As wide as the screen allows (with the largest tile's cap on a tablet), in the lower part.
        assert.ok(board.right - board.left >= Math.min(width * 0.9, 6 * 180 * scale - 1),
                  `the board spans ${board.left}..${board.right} of ${width}`);
        assert.ok((board.top + board.bottom) / 2 > height * 0.5, 'the board sits in the lower half');
        assert.ok(board.bottom < height * 0.93, 'the caption\'s line stays free under the board');
      }
      assert.deepEqual(seen.errors, [], 'console errors');
      await context.close();
    });
  }

  test('every button of the menu, the settings and the level\'s panels by role and name; Tab and Enter play',
       {timeout: 180000}, async () => {
    const context = await browser.newContext(Phone);
    const page = await context.newPage();
    const seen = watchConsole(page);
    await page.goto(server.url + '?seed=3&events=1');
    await waitForLine(seen, /^scene 1$/, {timeout: 10000});
    const button = (name) => page.getByRole('button', {name, exact: true});
    // Tab until the named button has the focus, then Enter.
    const tabTo = async (name) => {
      for (let i = 0; i < 12; ++i) {
        await page.keyboard.press('Tab');
        const focused = await page.evaluate(() => document.activeElement?.textContent ?? '');
        if (focused === name) {
          await page.keyboard.press('Enter');
          return;
        }
      }
      throw new Error(`Tab never reached "${name}"`);
    };
    const expectButtons = async (names, absent = []) => {
      for (const name of names) {
        await button(name).waitFor({state: 'attached', timeout: 10000});
        assert.equal(await button(name).count(), 1, name);
      }
      for (const name of absent) {
        await button(name).waitFor({state: 'detached', timeout: 5000}).catch(() => {});
        assert.equal(await button(name).count(), 0, `${name} is not offered`);
      }
    };

    await expectButtons(['Play', 'Settings']);
    await tabTo('Settings');
    await waitForLine(seen, /^popup Settings$/i);
    await expectButtons(['Music on', 'Sound on', 'Hints on', 'Done'], ['Play', 'Settings']);
    await button('Sound on').press('Enter');
    await expectButtons(['Sound off']);
    await button('Sound off').press(' ');
    await expectButtons(['Sound on']);
    await tabTo('Done');
    await expectButtons(['Play', 'Settings'], ['Done']);

    await tabTo('Play');
    await waitForLine(seen, /^scene 2$/);
    await expectButtons(['Start']);
    await page.waitForTimeout(900);  // the preview slides in
    await tabTo('Start');
    await waitForLine(seen, /^state (Started|Tutorial)$/);
    const said = await until(page, () => {
      const text = document.getElementById('announce')?.textContent ?? '';
      return /moves left/.test(text) ? text : null;
    });
    assert.match(said, /^20 moves left\. To collect: /);

    await tabTo('Pause');
    await waitForLine(seen, /^popup Pause$/i);
    await expectButtons(['Continue', 'Retry', 'Home', 'Music on', 'Sound on', 'Close'], ['Pause']);
    await button('Continue').press('Enter');
    await expectButtons(['Pause'], ['Continue']);

    // Play the level out by touch; its end panel's buttons are offered too.
    let outcome = null;
    for (let move = 0; move < 80 && !outcome; ++move) {
      const cell = await until(page, () => window.Module.probe.move(), null, 20000).catch(() => null);
      outcome = seen.lines.find((line) => line === 'win' || line === 'lose');
      if (!cell || outcome) break;
      const at = await page.evaluate((c) => window.Module.probe.cell(c.row, c.column), cell);
      const before = seen.lines.length;
      await page.touchscreen.tap(at.x, at.y);
      outcome = await waitForLine(seen, /^(moves \d+|win|lose)$/, {from: before});
      outcome = outcome === 'win' || outcome === 'lose' ? outcome : null;
    }
    outcome = outcome || await waitForLine(seen, /^(win|lose)$/, {timeout: 30000});
    await expectButtons(outcome === 'win' ? ['Home', 'Next'] : ['Home', 'Retry'], ['Pause']);
    await until(page, (pattern) => new RegExp(pattern).test(document.getElementById('announce')?.textContent ?? ''),
                outcome === 'win' ? '^Level complete' : '^Out of moves');
    await page.screenshot({path: join(shots, 'keyboard-end-panel.png')});
    assert.deepEqual(seen.errors, [], 'console errors');
    await context.close();
  });
});
