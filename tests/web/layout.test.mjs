// The page laid out for the screen it has, and played without a touch: phones upright and sideways
// (sideways, the HUD is a column beside the board, its buttons a finger wide and its texts readable) and
// a tablet (screenshots of the menu and a level of each go to TUMBLETAP_WEB_SHOTS, default
// build/web/screenshots); every screen a player meets (menu, settings, previews, level, pause, win,
// lose) on every one of those screens, turned in place: its buttons a finger wide, its texts readable,
// its panel on the screen; and the accessible layer: every button of the menu, the settings and the
// level's panels found by role and name, a level started and paused with Tab and Enter, the moves said
// through the live region. Run: node --test tests/web/ (tests/web/run.sh does).
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {describe, test} from 'node:test';

import {waitForLine, watchConsole} from './browser.mjs';
import {playLevel, restingButton, tapButton, until} from './play.mjs';
import {shots, useBrowser} from './setup.mjs';

const web = useBrowser();

const screens = [
  {name: '390x844', viewport: {width: 390, height: 844}, deviceScaleFactor: 3, wide: false},
  {name: '844x390', viewport: {width: 844, height: 390}, deviceScaleFactor: 3, wide: true},
  {name: '667x375', viewport: {width: 667, height: 375}, deviceScaleFactor: 2, wide: true},
  {name: '360x640', viewport: {width: 360, height: 640}, deviceScaleFactor: 3, wide: false},
  {name: '820x1180', viewport: {width: 820, height: 1180}, deviceScaleFactor: 2, wide: false},
];

// A level link's text (docs/data-formats.md): a 6 x 6 board of three tile ids, played on this seed, with
// these moves and the objective amounts of ids 0..2.
function levelLink({moves, targets, seed = 7}) {
  const bytes = [];
  const varint = (n) => {
    for (; n >= 0x80; n >>>= 7) bytes.push((n & 0x7f) | 0x80);
    bytes.push(n);
  };
  const signed = (n) => varint(n >= 0 ? 2 * n : -2 * n - 1);
  bytes.push(1, 1);  // version, a seed follows
  signed(40);        // Lvl: past the first levels' tutorials
  varint(0);         // any pack
  varint(6);
  varint(6);
  for (let i = 0; i < 9; ++i) bytes.push(0);  // every cell ordinary
  signed(3);
  signed(moves);
  for (let id = 0; id < 6; ++id) signed(targets[id] ?? 0);
  for (let id = 0; id < 6; ++id) signed(id < 3 ? 1 : 0);
  varint(seed);
  return Buffer.from(bytes).toString('base64url');
}

// The screens measured: the phones and the tablet, and a wide desktop window (laid out by the same rules).
const shapes = [...screens, {name: '1280x720', viewport: {width: 1280, height: 720}}];

// What each screen shape must give a player: a finger's 44 CSS px for every button offered, 12 CSS px
// for the smallest text of the screen's element, the element wholly on the screen. All screens are
// measured before the one assertion, so a failure lists every screen and check that fell short. Each
// goes to the screenshots as <shot>-<screen>.png (after the element is measured: a large screenshot
// takes a while, and a banner does not stay). `measure` turns the page through every shape in place;
// `measureOn` measures the page on the shape it has.
async function measureOn(page, {name, viewport}, view, element, problems, shot) {
  const part = await page.evaluate((n) => window.Module.probe.element(n), element);
  await page.screenshot({path: join(shots, `${shot}-${name}.png`)});
  const where = `${view} on ${name}`;
  for (const button of await page.getByRole('button').all()) {
    const box = await button.boundingBox();
    if (box && Math.min(box.width, box.height) < 44) {
      problems.push(`${where}: "${await button.textContent()}" is ${box.width.toFixed(1)} x ${box.height.toFixed(1)}`);
    }
  }
  if (!part) {
    problems.push(`${where}: no ${element}`);
    return;
  }
  if (part.smallestText < 12) problems.push(`${where}: a text of ${part.smallestText.toFixed(1)} px`);
  if (part.left < -1 || part.top < -1 || part.right > viewport.width + 1 || part.bottom > viewport.height + 1) {
    problems.push(`${where}: ${element} off the screen ${JSON.stringify(part)}`);
  }
}

async function measure(page, view, element, problems, shot) {
  for (const shape of shapes) {
    await page.setViewportSize(shape.viewport);
    await page.waitForTimeout(350);  // the layout follows the screen's next frames
    await measureOn(page, shape, view, element, problems, shot);
  }
  await page.setViewportSize(screens[0].viewport);
}

describe('the page on the screen it has', {concurrency: false}, () => {
  for (const screen of screens) {
    test(`lays the menu and a level out on ${screen.name}`, {timeout: 90000}, async () => {
      const context = await web.context({viewport: screen.viewport, deviceScaleFactor: screen.deviceScaleFactor});
      const page = await context.newPage();
      const seen = watchConsole(page);
      await page.goto(web.url + '?seed=3&events=1');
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
      const scale = Math.min(width / 1080, height / 1920);
      assert.ok(tile >= 34, `tiles of ${tile.toFixed(1)} CSS px`);
      if (screen.wide) {
        // The HUD is a column beside the board, which uses the height; the column and its objectives
        // stay on the screen, clear of the board.
        const hud = await page.evaluate(() => window.Module.probe.element('TopBar'));
        const objectives = await page.evaluate(() => window.Module.probe.element('Objectives'));
        for (const [name, part] of [['the HUD', hud], ['the objectives', objectives]]) {
          assert.ok(part.left >= 0 && part.top >= 0 && part.bottom <= height, `${name} on the screen: ${JSON.stringify(part)}`);
          assert.ok(part.right < board.left, `${name} (to ${part.right}) left of the board (from ${board.left})`);
          assert.ok(part.smallestText >= 12, `${name}'s smallest text is ${part.smallestText.toFixed(1)} CSS px`);
        }
        assert.ok(pause.y > hud.top && pause.y < hud.top + (hud.bottom - hud.top) * 0.25, 'the pause button at the top of the column');
        assert.ok(board.bottom - board.top > height * 0.5, 'the board takes the height');
        // Every button offered is a finger wide and high (the accessible layer's buttons lie over them).
        const buttons = await page.getByRole('button').all();
        const names = [];
        for (const button of buttons) {
          const box = await button.boundingBox();
          const name = await button.textContent();
          names.push(name);
          assert.ok(box.width >= 44 && box.height >= 44, `"${name}" is ${box.width.toFixed(1)} x ${box.height.toFixed(1)} CSS px`);
        }
        assert.ok(names.includes('Pause'), `the buttons offered: ${names.join(', ')}`);
      } else {
        // The pause button's middle is 130 px of the 1080 x 1920 reference down from the top edge.
        assert.ok(pause.y > 130 * scale - 2 && pause.y < 130 * scale + 2, `the HUD is against the top edge (pause at ${pause.y})`);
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

  test('every screen, upright and sideways, is laid out for a finger and the eye', {timeout: 300000}, async () => {
    const context = await web.context();
    const problems = [];
    let page = await context.newPage();
    let seen = watchConsole(page);
    await page.goto(web.url + '?seed=3&events=1');
    await waitForLine(seen, /^scene 1$/, {timeout: 10000});
    await restingButton(page, 'Play');
    await measure(page, 'the menu', 'Menu', problems, 'screen-menu');
    await tapButton(page, 'Settings');
    await measure(page, 'the settings', 'SettingsPanel', problems, 'screen-settings');
    await tapButton(page, 'Done');
    // The developer's level picker (F1) over the menu.
    await page.keyboard.press('F1');
    await until(page, () => window.Module.probe.element('LevelPicker'));
    await measure(page, 'the developer\'s level picker', 'LevelPicker', problems, 'screen-level-picker');
    await page.keyboard.press('F1');
    await tapButton(page, 'Level1');
    await measure(page, 'the level\'s preview', 'LevelPreview', problems, 'screen-level-preview');
    await tapButton(page, 'PlayLevel');
    await waitForLine(seen, /^scene 2$/);
    await restingButton(page, 'Start');
    await measure(page, 'the objectives\' preview', 'TargetPreview', problems, 'screen-start');
    await tapButton(page, 'Start');
    await waitForLine(seen, /^state Tutorial$/);
    await measure(page, 'the tutorial', 'TutorialCaption', problems, 'screen-tutorial');
    await measure(page, 'the level', 'HUD', problems, 'screen-level');
    await tapButton(page, 'Pause');
    await measure(page, 'the pause dialog', 'PauseDialog', problems, 'screen-pause');
    const errors = [...seen.errors];
    await page.close();

    // The end panels, after levels made to be won and lost in a few moves.
    for (const [outcome, link, panel] of [['win', levelLink({moves: 10, targets: [1]}), 'WinPanel'],
                                          ['lose', levelLink({moves: 5, targets: [99]}), 'LosePanel']]) {
      page = await context.newPage();
      seen = watchConsole(page);
      await page.goto(web.url + '?seed=3&events=1#level=' + link);
      await waitForLine(seen, /^scene 2$/, {timeout: 15000});
      await tapButton(page, 'Start');
      assert.equal(await playLevel(page, seen), outcome);
      await restingButton(page, 'Home');
      await page.waitForTimeout(1500);  // the stars and the count-up
      await measure(page, `the ${outcome} panel`, panel, problems, `screen-${outcome}`);
      errors.push(...seen.errors);
      await page.close();
    }

    // The banner of a failed save, shown once a run for a few seconds: each shape gets a run of its own,
    // opened on it, whose browser refuses every write.
    const refusing = await web.context();
    await refusing.addInitScript(`IDBObjectStore.prototype.put = function () {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };`);
    page = await refusing.newPage();
    seen = watchConsole(page);
    for (const shape of shapes) {
      await page.setViewportSize(shape.viewport);
      seen.lines.length = 0;
      await page.goto(web.url + '?seed=3&events=1');
      await waitForLine(seen, /^scene 1$/, {timeout: 10000});
      await tapButton(page, 'Settings');
      await tapButton(page, 'Music on');
      await until(page, () => window.Module.probe.text('Sorry, your progress could not be saved.'));
      await page.waitForTimeout(400);  // popped in
      await measureOn(page, shape, 'the save failure\'s banner', 'Banner', problems, 'screen-save-failed');
    }
    await page.close();
    assert.deepEqual(problems, []);
    assert.deepEqual(errors, [], 'console errors');
  });

  test('every button of the menu, the settings and the level\'s panels by role and name; Tab and Enter play',
       {timeout: 180000}, async () => {
    const context = await web.context();
    const page = await context.newPage();
    const seen = watchConsole(page);
    await page.goto(web.url + '?seed=3&events=1');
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
    await expectButtons(['Music on', 'Sound on', 'Vibration on', 'Reduced motion off', 'Hints on', 'Done'],
                        ['Play', 'Settings']);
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
    await expectButtons(['Continue', 'Retry', 'Home', 'Music on', 'Sound on', 'Vibration on', 'Reduced motion off',
                         'Close'], ['Pause']);
    await button('Continue').press('Enter');
    await expectButtons(['Pause'], ['Continue']);

    // Play the level out by touch; its end panel's buttons are offered too.
    let outcome = null;
    for (let move = 0; move < 80 && !outcome; ++move) {
      const cell = await until(page, () => window.Module.probe.move(), 20000).catch(() => null);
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
                15000, outcome === 'win' ? '^Level complete' : '^Out of moves');
    await page.screenshot({path: join(shots, 'keyboard-end-panel.png')});
    assert.deepEqual(seen.errors, [], 'console errors');
    await context.close();
  });

  test('the reduced-motion switch follows the browser\'s preference until it is used, then keeps its setting',
       {timeout: 90000}, async () => {
    const context = await web.context({reducedMotion: 'reduce'});
    const page = await context.newPage();
    const seen = watchConsole(page);
    await page.goto(web.url + '?seed=3&events=1');
    await waitForLine(seen, /^scene 1$/, {timeout: 10000});
    await page.getByRole('button', {name: 'Settings', exact: true}).press('Enter');
    const on = page.getByRole('button', {name: 'Reduced motion on', exact: true});
    await on.waitFor({state: 'attached', timeout: 10000});
    await on.press('Enter');
    await page.getByRole('button', {name: 'Reduced motion off', exact: true}).waitFor({state: 'attached', timeout: 5000});
    await until(page, () => window.Module.storagePending === false);
    // Reloaded, the player's "off" holds although the browser still asks for less motion.
    const from = seen.lines.length;
    await page.reload();
    await waitForLine(seen, /^scene 1$/, {from, timeout: 15000});
    await page.getByRole('button', {name: 'Settings', exact: true}).press('Enter');
    await page.getByRole('button', {name: 'Reduced motion off', exact: true}).waitFor({state: 'attached', timeout: 10000});
    assert.deepEqual(seen.errors, [], 'console errors');
  });
});
