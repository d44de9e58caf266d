// SPDX-License-Identifier: GPL-3.0-or-later
// The web build (build-web/, made by scripts/web/build.sh) in headless Chromium, driven as a pupil
// would: real mouse, key and touch events on the page, pixels read back from screenshots.
// Controls are found by their names through the page's lumenicaGeometry (web/web_page.cpp).
//
// LUMENICA_CHROMIUM names the browser (default Debian's /usr/bin/chromium), LUMENICA_WEB_DIR the
// build-web folder.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import puppeteer, {KnownDevices} from 'puppeteer-core';
import {decodePng} from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = process.env.LUMENICA_WEB_DIR || path.join(here, '..', '..', 'build-web');
const chromium = process.env.LUMENICA_CHROMIUM || '/usr/bin/chromium';

// The main window's canvas: 756 x 233 pixels for 378..770 nm across and 200..-200 down.
const CANVAS_BORDER = 2;
const mainColumn = nm => Math.floor((nm - 378) * 756 / 392 + 0.5);
const H_LINES = [656, 486, 434, 410, 397];
const NA_LINES = [590, 588];
const SLIT = 3;               // the slit's designed width in canvas pixels
const BAND_ROW = 58;          // in the band, where each line takes its colour
const EMISSION_ROWS = [200, 225];
const DESIGN = {width: 1001, height: 567};
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

function lineColumns(wavelengths) {
  const columns = new Set();
  for (const nm of wavelengths)
    for (let c = mainColumn(nm) - (SLIT >> 1); c < mainColumn(nm) - (SLIT >> 1) + SLIT; ++c)
      columns.add(c);
  return [...columns].sort((a, b) => a - b);
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(here, '..', '..', 'scripts', 'web', 'serve.py'), path.join(webDir, 'site'), '0'],
                         {stdio: ['ignore', 'pipe', 'inherit']});
    server.on('error', reject);
    server.stdout.once('data', chunk => resolve({server, url: chunk.toString().trim()}));
  });
}

let browser, server, siteUrl;

async function launch(extraArgs = []) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--hide-scrollbars', ...extraArgs];
  // Chromium's sandbox refuses to start as root; as any other user it stays on.
  if (process.geteuid && process.geteuid() === 0)
    args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromium, headless: true, args, protocolTimeout: 20000});
}

before(async () => {
  ({server, url: siteUrl} = await startServer());
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// A fresh tab at `url`, the program started; page errors, and the console's errors and warnings,
// are collected. `prepare(page)` runs before the page loads (a device emulated, a browser's
// quirk put in place).
async function openPage(url = siteUrl, viewport = {width: 1280, height: 800}, context = browser, prepare = null) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', error => page.errors.push(error.message));
  page.complaints = [];
  page.on('console', message => {
    if (message.type() === 'error' || message.type() === 'warn' || message.type() === 'warning')
      page.complaints.push(`${message.type()}: ${message.text()}`);
  });
  if (viewport)
    await page.setViewport({deviceScaleFactor: 1, ...viewport});
  if (prepare)
    await prepare(page);
  await page.goto(url);
  await page.waitForFunction(() => window.lumenica && window.lumenica.lumenicaGeometry('Form5') !== '', {timeout: 20000});
  await settle(page);
  return page;
}

// The page answers (its main thread is free) within `ms`, and has drawn a frame since.
async function answers(page, ms = 3000) {
  const answer = page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => resolve(true))));
  return Promise.race([answer, sleep(ms).then(() => false)]);
}

async function settle(page) {
  assert.ok(await answers(page), 'the page stopped answering');
  await sleep(100);
}

async function geometry(page, name) {
  const text = await page.evaluate(n => window.lumenica.lumenicaGeometry(n), name);
  assert.notEqual(text, '', `no control named ${name} is shown`);
  const [left, top, width, height] = text.split(',').map(Number);
  return {left, top, width, height};
}

const textOf = (page, name) => page.evaluate(n => window.lumenica.lumenicaText(n), name);

// The page's own account of its windows (web/web_page.cpp): each window's place, zoom and
// full screen, the active window, and the note shown in place of a window too large.
const pageState = page => page.evaluate(() => JSON.parse(window.lumenica.lumenicaState()));

// Polls `check` (async, on the page) until it holds or `ms` pass; returns its last value.
async function waitFor(check, ms = 6000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value || Date.now() > deadline)
      return value;
    await sleep(100);
  }
}

// The main window at its designed size, or at `zoom`, in the middle of a page of `size`, laid out
// as designed: its controls where they stand at the opening, larger by the zoom.
async function standsWhole(page, size, zoom = 1) {
  const width = Math.round(DESIGN.width * zoom), height = Math.round(DESIGN.height * zoom);
  const form = await geometry(page, 'Form5');
  if ([form.left, form.top, form.width, form.height].join() !== [Math.floor((size.width - width) / 2), Math.floor((size.height - height) / 2), width, height].join())
    return false;
  for (const [name, designed] of Object.entries(DESIGNED_PLACES)) {
    const g = await geometry(page, name);
    if (Math.abs(g.left - form.left - designed.left * zoom) > 1 || Math.abs(g.top - form.top - designed.top * zoom) > 1)
      return false;
  }
  return true;
}
// Where a few controls stand in the window at 100 %: the author's button at the bottom, the
// colour-mixing label in the right column (logical pixels from the window's corner).
const DESIGNED_PLACES = {};
async function learnDesignedPlaces(page) {
  const form = await geometry(page, 'Form5');
  for (const name of ['Label5', 'Command4', 'Picture1']) {
    const text = await page.evaluate(n => window.lumenica.lumenicaGeometry(n), name);
    if (!text)
      continue;
    const [left, top] = text.split(',').map(Number);
    DESIGNED_PLACES[name] = {left: left - form.left, top: top - form.top};
  }
}

// Presses `key` with the modifiers held, as a keyboard of `layout` sends it: `key` the letter it
// types there, `code` where it stands (KeyS).
async function chord(page, modifiers, code, key) {
  const bits = {Alt: 1, Control: 2, Meta: 4, Shift: 8};
  const mask = modifiers.reduce((m, k) => m | bits[k], 0);
  const cdp = await page.createCDPSession();
  for (const m of modifiers)
    await page.keyboard.down(m);
  const keyCode = code.charCodeAt(3);
  await cdp.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', modifiers: mask, key, code, windowsVirtualKeyCode: keyCode});
  await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', modifiers: mask, key, code, windowsVirtualKeyCode: keyCode});
  for (const m of [...modifiers].reverse())
    await page.keyboard.up(m);
  await cdp.detach();
}

// Downloads of `page` go to a folder of their own; `next(pattern)` waits for a new one.
async function downloads(page) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lumenica-downloads-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
  const seen = new Set();
  return {
    folder,
    async next(pattern, ms = 15000) {
      const deadline = Date.now() + ms;
      for (;;) {
        const fresh = fs.readdirSync(folder).filter(f => pattern.test(f) && !seen.has(f));
        if (fresh.length) {
          seen.add(fresh[0]);
          return path.join(folder, fresh[0]);
        }
        if (Date.now() > deadline)
          return null;
        await sleep(100);
      }
    },
    remove() { fs.rmSync(folder, {recursive: true, force: true}); },
  };
}
const PNG_NAME = /^спектр-\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.png$/;
const PDF_NAME = /^спектр-\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.pdf$/;

async function click(page, name, dx = 0.5, dy = 0.5) {
  const g = await geometry(page, name);
  await page.mouse.click(g.left + Math.floor(g.width * dx), g.top + Math.floor(g.height * dy));
  await settle(page);
}

async function screenshot(page) {
  return decodePng(Buffer.from(await page.screenshot({type: 'png', captureBeyondViewport: false})));
}

// The main canvas's pixels as the page shows them.
async function canvasView(page) {
  const g = await geometry(page, 'Picture1');
  const shot = await screenshot(page);
  return {shot, at: (col, row) => shot.rgb(g.left + CANVAS_BORDER + col, g.top + CANVAS_BORDER + row)};
}

const same = (a, b, tolerance = 0) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
const changedColumns = (view, start, row) =>
  [...Array(756).keys()].filter(c => !same(view.at(c, row), start.at(c, row)));

// Polls until `check(view)` holds or `ms` pass; returns the last view.
async function waitForCanvas(page, check, ms = 6000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const view = await canvasView(page);
    if (check(view) || Date.now() > deadline)
      return view;
    await sleep(100);
  }
}

async function startHydrogen(page) {
  const start = await canvasView(page);
  await click(page, 'Check1', 0.25);
  await click(page, 'Command3');
  const expected = lineColumns(H_LINES);
  const view = await waitForCanvas(page, v => EMISSION_ROWS.every(row => changedColumns(v, start, row).join() === expected.join()));
  return {start, view, expected};
}

describe('the web build', () => {
  test('the page loads in Russian and shows the spectrum', async () => {
    const page = await openPage();
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ru');
    assert.equal(await page.title(), 'Люменика');
    assert.ok(await page.$('link[rel="icon"]'), 'the page has no icon');
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display), 'none');
    const form = await geometry(page, 'Form5');
    // The designed size in the middle of a page large enough for it.
    assert.deepEqual(form, {left: Math.floor((1280 - DESIGN.width) / 2), top: Math.floor((800 - DESIGN.height) / 2), ...DESIGN});
    const view = await canvasView(page);
    const [r6, g6, b6] = view.at(mainColumn(656), BAND_ROW);
    assert.ok(r6 > 2 * g6 && r6 > 2 * b6, `656 nm is not red: ${[r6, g6, b6]}`);
    const [r5, g5, b5] = view.at(mainColumn(530), BAND_ROW);
    assert.ok(g5 > r5 && g5 > b5, `530 nm is not green: ${[r5, g5, b5]}`);
    const [r4, g4, b4] = view.at(mainColumn(450), BAND_ROW);
    assert.ok(b4 > r4 && b4 > g4, `450 nm is not blue: ${[r4, g4, b4]}`);
    assert.deepEqual(view.at(mainColumn(600), 200), [0, 0, 0], 'the emission field is not black');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the progress bar shows the share downloaded while the program loads', async () => {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 800, deviceScaleFactor: 1});
    // Every value the bar takes, recorded in the page from its first moment.
    await page.evaluateOnNewDocument(() => {
      window.progressSeen = [];
      document.addEventListener('DOMContentLoaded', () => {
        const bar = document.getElementById('progress');
        new MutationObserver(() => window.progressSeen.push(Number(bar.getAttribute('aria-valuenow'))))
          .observe(bar, {attributes: true, attributeFilter: ['aria-valuenow']});
      });
    });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
    // A slow school network, so that the download takes a while.
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 20, downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8});
    await page.goto(siteUrl);
    await page.waitForFunction(() => window.lumenica && window.lumenica.lumenicaGeometry('Form5') !== '', {timeout: 30000});
    const seen = await page.evaluate(() => window.progressSeen);
    assert.ok(seen.some(v => v > 0 && v < 100), `the bar went ${seen.join(', ')}`);
    assert.equal(seen[seen.length - 1], 100);
    assert.deepEqual(seen, [...seen].sort((a, b) => a - b), 'the bar went back');
    await page.close();
  });

  test('H and «Пуск» draw the hydrogen lines where they stand', async () => {
    const page = await openPage();
    const {start, view, expected} = await startHydrogen(page);
    for (const row of EMISSION_ROWS)
      assert.deepEqual(changedColumns(view, start, row), expected, `emission row ${row}`);
    for (const nm of H_LINES) {
      const band = start.at(mainColumn(nm), BAND_ROW);
      assert.ok(same(view.at(mainColumn(nm), 200), band, 6) && band.reduce((a, b) => a + b) > 30,
                `the line at ${nm} nm is ${view.at(mainColumn(nm), 200)}, not the band's ${band}`);
      assert.deepEqual(view.at(mainColumn(nm), 40), [0, 0, 0], `no absorption line at ${nm} nm`);
    }
    assert.equal(await textOf(page, 'Command3'), 'Стоп');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a probe press on the spectrum reads out the colour there', async () => {
    const page = await openPage();
    const label = await geometry(page, 'Label1');
    const spot = [label.left + label.width - 6, label.top + label.height - 6];
    const before = (await screenshot(page)).rgb(...spot);
    const textBefore = await textOf(page, 'Label1');
    const picture = await geometry(page, 'Picture1');
    const start = await canvasView(page);
    const band = start.at(mainColumn(620), BAND_ROW);
    await page.mouse.click(picture.left + CANVAS_BORDER + mainColumn(620), picture.top + CANVAS_BORDER + BAND_ROW);
    await settle(page);
    const after = (await screenshot(page)).rgb(...spot);
    assert.ok(!same(after, before), 'the read-out kept its colour');
    assert.ok(same(after, band, 6), `the read-out is ${after}, not the colour pressed ${band}`);
    const text = await textOf(page, 'Label1');
    assert.notEqual(text, textBefore);
    assert.match(text, /62\d нм/);
    await page.close();
  });

  test('quizzes started over a run keep the page answering', async () => {
    const page = await openPage();
    await startHydrogen(page);
    const quiz = await geometry(page, 'Command1');
    for (let i = 0; i < 3; ++i) {
      await page.mouse.click(quiz.left + quiz.width / 2, quiz.top + quiz.height / 2);
      assert.ok(await answers(page), `the page stopped answering after quiz start ${i + 1}`);
    }
    // The pupil goes on: a gas ticked, the run stopped, all while the page answers.
    await click(page, 'Check3', 0.25);
    await click(page, 'Command3');
    assert.ok(await answers(page));
    assert.equal(await textOf(page, 'Command3'), 'Пуск');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('«Стоп» freezes the frame', async () => {
    const page = await openPage();
    const {view} = await startHydrogen(page);
    await click(page, 'Command3');
    assert.equal(await textOf(page, 'Command3'), 'Пуск');
    await click(page, 'Check3', 0.25);   // Na, which a running display would add
    await sleep(500);
    const frozen = await canvasView(page);
    for (const row of EMISSION_ROWS)
      assert.deepEqual(changedColumns(frozen, view, row), [], `row ${row} moved after «Стоп»`);
    for (const nm of NA_LINES)
      assert.deepEqual(frozen.at(mainColumn(nm), 200), [0, 0, 0], `a line at ${nm} nm after «Стоп»`);
    await page.close();
  });

  test('a small page shows the window smaller, and follows the page as it grows', async () => {
    const page = await openPage(siteUrl, {width: 800, height: 500});
    // 100 % does not fit; the largest opening step that does is 75 %.
    const small = await geometry(page, 'Form5');
    assert.equal(small.width, Math.round(DESIGN.width * 0.75));
    assert.equal(small.height, Math.round(DESIGN.height * 0.75));
    assert.equal(small.left, Math.floor((800 - small.width) / 2));
    assert.equal(small.top, Math.floor((500 - small.height) / 2));
    await page.setViewport({width: 1280, height: 800, deviceScaleFactor: 1});
    await sleep(300);
    await settle(page);
    const grown = await geometry(page, 'Form5');
    assert.deepEqual(grown, {left: Math.floor((1280 - DESIGN.width) / 2), top: Math.floor((800 - DESIGN.height) / 2), ...DESIGN});
    await page.close();
  });

  test('F11 takes the browser\'s full screen and gives it back, and so does Esc', async () => {
    const page = await openPage();
    for (const leave of ['F11', 'Escape']) {
      await page.keyboard.press('F11');
      await page.waitForFunction(() => document.fullscreenElement !== null, {timeout: 5000});
      await settle(page);
      const screen = await page.evaluate(() => [innerWidth, innerHeight]);
      const full = await geometry(page, 'Form5');
      assert.deepEqual([full.left, full.top, full.width, full.height], [0, 0, ...screen], 'the window does not fill the screen');
      await page.keyboard.press(leave);
      await page.waitForFunction(() => document.fullscreenElement === null, {timeout: 5000});
      await sleep(300);
      await settle(page);
      const back = await geometry(page, 'Form5');
      assert.equal(back.width, DESIGN.width, `after ${leave}`);
      assert.equal(back.height, DESIGN.height, `after ${leave}`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('Ctrl+S downloads the picture as a PNG of the window, Ctrl+P the page as a PDF, Ctrl+Shift+P shows it', async () => {
    const page = await openPage();
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lumenica-downloads-'));
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
    const picture = await geometry(page, 'Picture1');
    const form = await geometry(page, 'Form5');
    const shown = await canvasView(page);

    const waitForFile = async pattern => {
      const deadline = Date.now() + 15000;
      for (;;) {
        const done = fs.readdirSync(folder).filter(f => pattern.test(f));
        if (done.length)
          return path.join(folder, done[0]);
        assert.ok(Date.now() < deadline, `no download like ${pattern} in ${fs.readdirSync(folder)}`);
        await sleep(100);
      }
    };
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyS');
    await page.keyboard.up('Control');
    const png = decodePng(fs.readFileSync(await waitForFile(/^спектр-\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.png$/)));
    assert.equal(png.width, form.width);
    assert.equal(png.height, form.height);
    for (const nm of [410, 530, 656]) {
      const x = picture.left - form.left + CANVAS_BORDER + mainColumn(nm), y = picture.top - form.top + CANVAS_BORDER + BAND_ROW;
      assert.ok(same(png.rgb(x, y), shown.at(mainColumn(nm), BAND_ROW), 2), `the picture at ${nm} nm is not what the page shows`);
    }
    assert.ok(await answers(page));

    await page.keyboard.down('Control');
    await page.keyboard.press('KeyP');
    await page.keyboard.up('Control');
    const pdf = fs.readFileSync(await waitForFile(/^спектр-\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.pdf$/));
    assert.equal(pdf.subarray(0, 5).toString(), '%PDF-');
    assert.ok(await answers(page));

    // The preview is the same page in a tab of the browser's own, where it can be printed.
    const tab = browser.waitForTarget(target => target.url().startsWith('blob:'), {timeout: 10000});
    await page.keyboard.down('Control');
    await page.keyboard.down('Shift');
    await page.keyboard.press('KeyP');
    await page.keyboard.up('Shift');
    await page.keyboard.up('Control');
    const preview = await tab;
    const previewPage = await preview.page();
    const bytes = await page.evaluate(async url => (await (await fetch(url)).arrayBuffer()).byteLength, preview.url());
    assert.ok(bytes > 1000, `the preview's PDF has ${bytes} bytes`);
    await previewPage?.close();
    assert.ok(await answers(page));
    fs.rmSync(folder, {recursive: true, force: true});
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('Ctrl+C copies the picture where the browser allows it, and says plainly where it does not', async () => {
    for (const allowed of [true, false]) {
      const context = await browser.createBrowserContext();
      // Granting some permissions refuses all the others.
      await context.overridePermissions(siteUrl, allowed ? ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']
                                                         : ['clipboard-read']);
      const page = await openPage(siteUrl, {width: 1280, height: 800}, context);
      const form = await geometry(page, 'Form5');
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyC');
      await page.keyboard.up('Control');
      await sleep(500);
      await settle(page);
      const message = await textOf(page, 'qt_msgbox_label');
      if (allowed) {
        assert.equal(message, '');
        const png = await page.evaluate(async () => {
          const [item] = await navigator.clipboard.read();
          const bytes = new Uint8Array(await (await item.getType('image/png')).arrayBuffer());
          return btoa(Array.from(bytes, b => String.fromCharCode(b)).join(''));
        });
        const picture = decodePng(Buffer.from(png, 'base64'));
        assert.deepEqual([picture.width, picture.height], [form.width, form.height]);
      } else {
        assert.match(message, /^Браузер не разрешил скопировать рисунок\. Сохраните его клавишами Ctrl\+S\.$/);
        await page.keyboard.press('Enter');
        await settle(page);
        assert.equal(await textOf(page, 'qt_msgbox_label'), '', 'the message did not close');
      }
      await context.close();
    }
  });

  test('after a dialog closes the keys reach the window again', async () => {
    const page = await openPage();
    await page.keyboard.press('F1');
    await settle(page);
    assert.notEqual(await page.evaluate(() => window.lumenica.lumenicaGeometry('KeyHelp')), '', 'F1 showed no key list');
    await page.keyboard.press('Escape');
    await settle(page);
    assert.equal(await page.evaluate(() => window.lumenica.lumenicaGeometry('KeyHelp')), '');
    await page.keyboard.press('F2');
    await settle(page);
    const mixing = await geometry(page, 'Form12');
    // The colour-mixing window too stands in the middle of the page.
    assert.equal(mixing.left, Math.floor((1280 - mixing.width) / 2));
    assert.equal(mixing.top, Math.floor((800 - mixing.height) / 2));
    await page.keyboard.press('F2');
    await settle(page);
    await geometry(page, 'Form5');
    await page.close();
  });

  test('a tap on the touch screen ticks a gas as a click does', async () => {
    const page = await openPage(siteUrl, {width: 1280, height: 800, hasTouch: true});
    const box = await geometry(page, 'Check1');
    const before = await screenshot(page);
    await page.touchscreen.tap(box.left + 8, box.top + box.height / 2);
    await settle(page);
    const after = await screenshot(page);
    let changed = 0;
    for (let y = box.top; y < box.top + box.height; ++y)
      for (let x = box.left; x < box.left + box.width; ++x)
        changed += !same(before.rgb(x, y), after.rgb(x, y));
    assert.ok(changed > 4, 'the box did not change under the tap');
    await page.close();
  });

  test('the single file opens from file://, shows the spectrum and runs', async () => {
    const file = path.join(webDir, 'lumenica.html');
    const page = await openPage(pathToFileURL(file).href);
    const view = await canvasView(page);
    const [r, g, b] = view.at(mainColumn(656), BAND_ROW);
    assert.ok(r > 2 * g && r > 2 * b, `656 nm is not red: ${[r, g, b]}`);
    // And runs a lesson there, as from the server.
    const {start, view: running, expected} = await startHydrogen(page);
    assert.deepEqual(changedColumns(running, start, EMISSION_ROWS[0]), expected);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('?lang=en shows English on the page and in the window; without it an English browser gets Russian', async () => {
    const english = await launch(['--lang=en-US']);
    try {
      const russian = await openPage(siteUrl, undefined, english);
      assert.equal(await russian.title(), 'Люменика');
      assert.equal(await textOf(russian, 'Command3'), 'Пуск');
      await russian.close();
      for (const address of [siteUrl + '?lang=en', pathToFileURL(path.join(webDir, 'lumenica.html')).href + '?lang=en']) {
        const page = await openPage(address, undefined, english);
        assert.equal(await page.evaluate(() => document.documentElement.lang), 'en', address);
        assert.equal(await page.title(), 'Lumenica', address);
        assert.equal(await textOf(page, 'Command3'), 'Start', address);
        assert.equal(await textOf(page, 'Check10'), 'Gas mixture', address);
        await startHydrogen(page);
        assert.equal(await textOf(page, 'Command3'), 'Stop', address);
        assert.deepEqual(page.errors, [], address);
        await page.close();
      }
    } finally {
      await english.close();
    }
  });

  test('a browser without graphics acceleration gets a plain Russian message', async () => {
    const bare = await launch(['--disable-3d-apis']);
    try {
      const page = await bare.newPage();
      await page.goto(siteUrl);
      const text = await page.$eval('#status', e => e.textContent);
      assert.match(text, /браузер/i);
      assert.doesNotMatch(text, /WebAssembly|WebGL/);
      assert.equal(await page.$('#screen canvas'), null);
    } finally {
      await bare.close();
    }
  });
});

describe('the page in any browser', () => {
  // The browser's own full screen resizes the page around the program's: the page grows after
  // F11 and shrinks again after it is left, by F11 or by the browser's Esc, each in its own time.
  test('leaving full screen brings the window back whole, however the page changes size', async () => {
    const page = await openPage();
    await learnDesignedPlaces(page);
    const normal = {width: 1280, height: 800}, full = {width: 1920, height: 1080};
    for (const leave of ['F11', 'Escape', 'shrink first']) {
      await page.keyboard.press('F11');
      await page.waitForFunction(() => document.fullscreenElement !== null, {timeout: 5000});
      await page.setViewport({...full, deviceScaleFactor: 1});
      assert.ok(await waitFor(async () => (await geometry(page, 'Form5')).width === full.width), 'the window does not fill the screen');
      if (leave === 'shrink first') {
        // The page shrinks before the browser says it has left its full screen.
        await page.setViewport({...normal, deviceScaleFactor: 1});
        await settle(page);
        await page.evaluate(() => document.exitFullscreen());
      } else {
        await page.keyboard.press(leave);
        await page.waitForFunction(() => document.fullscreenElement === null, {timeout: 5000});
        await settle(page);
        await page.setViewport({...normal, deviceScaleFactor: 1});
      }
      assert.ok(await waitFor(() => standsWhole(page, normal)), `after ${leave}: ${JSON.stringify(await geometry(page, 'Form5'))}`);
      // And the keys still work: the zoom grows it and gives it back.
      await page.keyboard.down('Control');
      await page.keyboard.press('Equal');
      await page.keyboard.up('Control');
      assert.ok(await waitFor(() => standsWhole(page, normal, 1.25)), `no zoom after ${leave}`);
      await page.keyboard.down('Control');
      await page.keyboard.press('Digit0');
      await page.keyboard.up('Control');
      assert.ok(await waitFor(() => standsWhole(page, normal)), `no zoom back after ${leave}`);
    }
    // The browser's full screen without the program's (its own F11 or menu): the window follows.
    await page.setViewport({...full, deviceScaleFactor: 1});
    assert.ok(await waitFor(() => standsWhole(page, full)));
    await page.setViewport({...normal, deviceScaleFactor: 1});
    assert.ok(await waitFor(() => standsWhole(page, normal)));
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('each worksheet key reaches the program on a Russian layout too, the preview also as Ctrl+Alt+P', async () => {
    const page = await openPage();
    const files = await downloads(page);
    try {
      // Ctrl with the key marked S types "ы" there.
      await chord(page, ['Control'], 'KeyS', 'ы');
      assert.ok(await files.next(PNG_NAME), 'Ctrl+S on a Russian layout downloaded nothing');
      await chord(page, ['Control'], 'KeyP', 'з');
      assert.ok(await files.next(PDF_NAME), 'Ctrl+P on a Russian layout downloaded nothing');
      for (const key of ['p', 'з']) {
        const tab = browser.waitForTarget(target => target.url().startsWith('blob:'), {timeout: 10000}).catch(() => null);
        await chord(page, ['Control', 'Alt'], 'KeyP', key);
        const preview = await tab;
        assert.ok(preview, `Ctrl+Alt+P (${key}) opened no preview`);
        await (await preview.page())?.close();
        assert.ok(await answers(page));
      }
      // The key list names the page's keys.
      await page.keyboard.press('F1');
      const help = await waitFor(() => textOf(page, 'KeyHelpText'));
      assert.match(help, /Ctrl\+Alt\+P — посмотреть рисунок перед печатью/);
      assert.match(help, /Ctrl\+S — сохранить рисунок окна/);
      assert.doesNotMatch(help, /Ctrl\+Shift\+P/);
    } finally {
      files.remove();
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // Safari on a Mac, and on an iPad in its desktop mode, says "MacIntel"; an iPad otherwise says
  // "iPad", an iPhone "iPhone".
  for (const platform of ['MacIntel', 'iPad', 'iPhone']) {
    test(`Cmd does what Ctrl does where the browser reports an Apple device (${platform})`, async () => {
      const page = await openPage(siteUrl, {width: 1280, height: 800}, browser, p => p.evaluateOnNewDocument(name => {
        Object.defineProperty(Navigator.prototype, 'platform', {get: () => name});
      }, platform));
      const files = await downloads(page);
      try {
        await chord(page, ['Meta'], 'KeyS', 's');
        assert.ok(await files.next(PNG_NAME), 'Cmd+S downloaded nothing');
        await chord(page, ['Meta', 'Alt'], 'KeyP', 'π');
        assert.ok(await browser.waitForTarget(t => t.url().startsWith('blob:'), {timeout: 10000}).catch(() => null),
                  'Cmd+Alt+P opened no preview');
        await page.bringToFront();
        await page.keyboard.press('F1');
        const help = await waitFor(() => textOf(page, 'KeyHelpText'));
        assert.match(help, /Cmd\+S — сохранить рисунок окна/);
        assert.match(help, /Cmd\+Alt\+P — посмотреть/);
        assert.match(help, /Cmd\+0 — обычный размер/);
        assert.doesNotMatch(help, /Ctrl\+/);
      } finally {
        files.remove();
      }
      for (const target of browser.targets())
        if (target.url().startsWith('blob:'))
          await (await target.page())?.close();
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('a phone held upright asks to be turned, and shows the window whole once turned', async () => {
    const phone = KnownDevices['iPhone 13'];
    const upright = {width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true};
    const page = await openPage(siteUrl, null, browser, async p => {
      await p.setUserAgent(phone.userAgent);
      await p.setViewport(upright);
    });
    const note = () => page.evaluate(() => {
      const n = document.getElementById('lumenica-note');
      return n && getComputedStyle(n).display !== 'none' ? n.textContent : '';
    });
    assert.match(await waitFor(note), /Поверните устройство/);
    // The note covers the page: a tap there reaches no control.
    const box = await page.evaluate(() => document.getElementById('lumenica-note').getBoundingClientRect().toJSON());
    assert.deepEqual([box.left, box.top, box.width, box.height], [0, 0, 390, 844]);
    await page.setViewport({...upright, width: 844, height: 390, isLandscape: true});
    assert.equal(await waitFor(async () => (await note()) === '' ? 'gone' : ''), 'gone', 'the note stayed');
    const state = await pageState(page);
    const form = state.windows.find(w => w.name === 'Form5');
    const [left, top, width, height] = form.geometry;
    assert.ok(left >= 0 && top >= 0 && left + width <= 844 && top + height <= 390, `the window at ${form.geometry}`);
    // Every control within reach: Xe's box, «Смесь газов», the author's button, Label5.
    for (const name of ['Check11', 'Label5']) {
      const g = await page.evaluate(n => window.lumenica.lumenicaGeometry(n), name);
      if (!g)
        continue;
      const [x, y, w, h] = g.split(',').map(Number);
      assert.ok(x >= 0 && y >= 0 && x + w <= 844 && y + h <= 390, `${name} at ${g}`);
    }
    // Upright again: the note again.
    await page.setViewport(upright);
    assert.match(await waitFor(note), /Поверните устройство/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a start, a lesson, a tap and the key list leave the console clean', async () => {
    // WebKit rejects permission queries for names it does not know, the clipboard's among them.
    const page = await openPage(siteUrl, {width: 1280, height: 800, hasTouch: true}, browser, p => p.evaluateOnNewDocument(() => {
      const query = Permissions.prototype.query;
      Permissions.prototype.query = function (descriptor) {
        if (/^clipboard-/.test(descriptor && descriptor.name))
          return Promise.reject(new TypeError('Type error'));
        return query.call(this, descriptor);
      };
    }));
    await startHydrogen(page);
    const box = await geometry(page, 'Check3');
    await page.touchscreen.tap(box.left + 8, box.top + box.height / 2);
    await settle(page);
    // A press on the page beside the window, where no control is.
    await page.mouse.click(5, 5);
    await page.keyboard.press('F1');
    await settle(page);
    await page.keyboard.press('Escape');
    await settle(page);
    await sleep(300);
    assert.deepEqual(page.errors, []);
    assert.deepEqual(page.complaints, []);
    await page.close();
  });

  test('the key list stays on a low page, and every line can be scrolled to', async () => {
    const page = await openPage(siteUrl, {width: 1280, height: 700});
    await page.keyboard.press('F1');
    await settle(page);
    const help = await geometry(page, 'KeyHelp');
    assert.ok(help.top >= 0 && help.top + help.height <= 700, `the key list at ${JSON.stringify(help)} on a page 700 high`);
    const list = await geometry(page, 'KeyHelpList');
    const text = await geometry(page, 'KeyHelpText');
    assert.ok(text.height > list.height, 'the list was expected to scroll on this page');
    // The wheel over the list brings its last line up to the list's bottom.
    await page.mouse.move(list.left + list.width / 2, list.top + list.height / 2);
    for (let i = 0; i < 10; ++i)
      await page.mouse.wheel({deltaY: 120});
    await settle(page);
    const scrolled = await geometry(page, 'KeyHelpText');
    assert.equal(scrolled.top + scrolled.height, list.top + list.height);
    await page.close();
  });

  test('printing again and again does not grow the page\'s memory', async () => {
    const page = await openPage();
    const files = await downloads(page);
    const memory = () => page.evaluate(() => window.lumenica.HEAP8.buffer.byteLength);
    const print = async () => {
      // A new name each time: the browser numbers files of the same name its own way.
      await sleep(1100);
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyP');
      await page.keyboard.up('Control');
      assert.ok(await files.next(PDF_NAME), `Ctrl+P downloaded nothing: ${fs.readdirSync(files.folder)}`);
      await settle(page);
    };
    try {
      await print();
      await print();
      const after = await memory();
      for (let i = 0; i < 4; ++i)
        await print();
      assert.equal(await memory(), after, 'the memory grew with the prints');
    } finally {
      files.remove();
    }
    await page.close();
  });
});
