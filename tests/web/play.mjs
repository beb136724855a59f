// Playing levels of the page by touch, for the browser tests and the frame and memory benchmarks:
// a finger on a button once it has come to rest, the simple player's move tapped while the level
// goes on, the page's frame times collected over a stretch of play, the CPU slowed as a phone's is.
import {waitForLine} from './browser.mjs';

export async function until(page, probe, timeout = 15000, argument = undefined) {
  const end = performance.now() + timeout;
  for (;;) {
    const value = await page.evaluate(probe, argument).catch(() => null);
    if (value) return value;
    if (performance.now() > end) throw new Error('timed out waiting for ' + probe);
    await page.waitForTimeout(60);
  }
}

// The named button's middle (CSS pixels) once it is on the screen and has stopped moving.
export async function restingButton(page, name, timeout = 15000) {
  let last = null;
  const end = performance.now() + timeout;
  for (;;) {
    const point = await page.evaluate((n) => window.Module?.probe?.button(n) ?? null, name);
    if (point && last && Math.abs(point.x - last.x) < 0.5 && Math.abs(point.y - last.y) < 0.5) return point;
    if (performance.now() > end) throw new Error(`no button "${name}" came to rest on the screen`);
    last = point;
    await page.waitForTimeout(120);
  }
}

// A finger on the named button, once it is on the screen and has stopped moving.
export async function tapButton(page, name, timeout = 15000) {
  const point = await restingButton(page, name, timeout);
  await page.touchscreen.tap(point.x, point.y);
}

// The browser runs the page's scripts `rate` times slower (1: full speed).
export async function throttle(context, page, rate) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate});
  return cdp;
}

// Starts keeping every frame time the page records (the page's record holds the last 600 only).
export async function collectFrames(page) {
  await page.evaluate(() => {
    const probe = window.Module.probe;
    const kept = {times: [], last: probe.frameCount()};
    const take = () => {
      const count = probe.frameCount();
      const fresh = count - kept.last;
      if (fresh > 0) {
        const times = probe.frames();
        kept.times.push(...times.slice(Math.max(0, times.length - fresh)));
        kept.last = count;
      }
    };
    kept.take = take;
    kept.timer = setInterval(take, 500);
    window.tumbletapFrames = kept;
  });
}

export async function collectedFrames(page) {
  return page.evaluate(() => {
    const kept = window.tumbletapFrames;
    clearInterval(kept.timer);
    kept.take();
    return kept.times;
  });
}

// Taps the simple player's next move once the board is ready, and waits until it is taken (or the
// tutorial takes the board over and turns it away).
export async function tapMove(page, seen, timeout = 30000) {
  const from = seen.lines.length;
  const cell = await until(page, () => window.Module.probe.move(), timeout);
  const at = await page.evaluate((c) => window.Module.probe.cell(c.row, c.column), cell);
  await page.touchscreen.tap(at.x, at.y);
  await waitForLine(seen, /^(moves \d+|state Tutorial)$/, {from, timeout});
}

// Taps the simple player's moves from the level's start until it is won or lost; 'win' or 'lose'.
export async function playLevel(page, seen, {from = 0, maxMoves = 200} = {}) {
  const ended = () => seen.lines.slice(from).find((line) => line === 'win' || line === 'lose');
  for (let move = 0; move < maxMoves; ++move) {
    if (ended()) break;
    const before = seen.lines.length;
    const cell = await until(page, () => window.Module.probe.move(), 30000).catch(() => null);
    if (ended() || !cell) break;
    const at = await page.evaluate((c) => window.Module.probe.cell(c.row, c.column), cell);
    await page.touchscreen.tap(at.x, at.y);
    // The move before may have met the objectives, its win still to come: then this tap ends nothing.
    // A first-time player's tutorial may take the board over as the finger lands; it turns the tap
    // away, and the next move is the one its hand shows.
    await waitForLine(seen, /^(moves \d+|win|lose|state Tutorial)$/, {from: before, timeout: 30000});
  }
  return ended() || await waitForLine(seen, /^(win|lose)$/, {from, timeout: 30000});
}

// The same without the event lines (a page without ?events=1: printing them costs the frames that
// print them): the level has ended when its end panel offers Next (a win) or Retry (a loss); a
// tap has been taken when the board stops being ready. Returns 'win' or 'lose' and the taps.
export async function playLevelQuietly(page, {maxMoves = 200} = {}) {
  const ended = () => page.evaluate(() => window.Module.probe.button('Next') ? 'win' :
                                          (window.Module.probe.button('Retry') ? 'lose' : null));
  let taps = 0;
  for (; taps < maxMoves; ++taps) {
    const next = await until(page, () => window.Module.probe.move() ||
                                         window.Module.probe.button('Next') || window.Module.probe.button('Retry'),
                             40000);
    if (await ended()) break;
    if (!('row' in next)) continue;
    const at = await page.evaluate((c) => window.Module.probe.cell(c.row, c.column), next);
    await page.touchscreen.tap(at.x, at.y);
    await until(page, () => window.Module.probe.move() === null, 3000).catch(() => null);
  }
  const end = performance.now() + 30000;
  for (;;) {
    const outcome = await ended();
    if (outcome) return {outcome, taps};
    if (performance.now() > end) throw new Error('the level did not end');
    await page.waitForTimeout(100);
  }
}

// From a level's end panel to the next level's start: Next after a win, Retry after a loss, then
// the target preview's Start. Returns the console line index the new level starts from.
export async function nextLevel(page, seen, outcome) {
  const from = seen.lines.length;
  await tapButton(page, outcome === 'win' ? 'Next' : 'Retry', 20000);
  await waitForLine(seen, /^scene 2$/, {from, timeout: 30000});
  await tapButton(page, 'Start', 20000);
  await waitForLine(seen, /^state (Started|Tutorial)$/, {from, timeout: 30000});
  return from;
}

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

export function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}
