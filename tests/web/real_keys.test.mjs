// SPDX-License-Identifier: GPL-3.0-or-later
// Real key presses in real browser windows: headful Chromium and Firefox ESR on an X server of
// the test's own (Xvfb) under openbox, keys pressed with xdotool, as a pupil presses them. Here
// the browser itself resizes the page when it enters and leaves its full screen, which a headless
// browser never does. The page's own hooks (web/web_page.cpp) say where the window stands.
//
// LUMENICA_CHROMIUM and LUMENICA_FIREFOX name the browsers (Debian's by default),
// LUMENICA_WEB_DIR the build-web folder. A browser that is not installed is skipped.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = process.env.LUMENICA_WEB_DIR || path.join(here, '..', '..', 'build-web');
const browsers = {
  chrome: process.env.LUMENICA_CHROMIUM || '/usr/bin/chromium',
  firefox: process.env.LUMENICA_FIREFOX || '/usr/bin/firefox-esr',
};
const DESIGN = {width: 1001, height: 567};
const SCREEN = {width: 1600, height: 1000};
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

let xvfb, openbox, server, siteUrl, display;

// A display number no other X server holds.
function freeDisplay() {
  for (let n = 140 + (process.pid % 50); ; ++n)
    if (!fs.existsSync(`/tmp/.X11-unix/X${n}`) && !fs.existsSync(`/tmp/.X${n}-lock`))
      return `:${n}`;
}

async function waitUntil(check, ms, what) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value)
      return value;
    if (Date.now() > deadline)
      throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

function xdotool(...args) {
  return execFileSync('xdotool', args, {env: {...process.env, DISPLAY: display}}).toString().trim();
}

before(async () => {
  display = freeDisplay();
  xvfb = spawn('Xvfb', [display, '-screen', '0', `${SCREEN.width}x${SCREEN.height}x24`, '-noreset', '-nolisten', 'tcp'],
               {stdio: 'ignore'});
  await waitUntil(() => fs.existsSync(`/tmp/.X11-unix/X${display.slice(1)}`), 10000, 'the X server');
  openbox = spawn('openbox', ['--sm-disable'], {stdio: 'ignore', env: {...process.env, DISPLAY: display}});
  await sleep(500);
  server = spawn('python3', [path.join(here, '..', '..', 'scripts', 'web', 'serve.py'), path.join(webDir, 'site'), '0'],
                 {stdio: ['ignore', 'pipe', 'inherit']});
  siteUrl = await new Promise((resolve, reject) => {
    server.on('error', reject);
    server.stdout.once('data', chunk => resolve(chunk.toString().trim()));
  });
});

after(() => {
  server?.kill();
  openbox?.kill();
  xvfb?.kill();
});

async function launch(engine) {
  const env = {...process.env, DISPLAY: display};
  if (engine === 'chrome') {
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--window-position=0,0',
                  '--window-size=1280,800', '--disable-features=Translate'];
    if (process.geteuid && process.geteuid() === 0)
      args.push('--no-sandbox');
    return puppeteer.launch({executablePath: browsers.chrome, headless: false, defaultViewport: null, args, env, protocolTimeout: 30000});
  }
  return puppeteer.launch({browser: 'firefox', executablePath: browsers.firefox, headless: false, defaultViewport: null,
                           args: ['--width=1280', '--height=800'], env, protocolTimeout: 30000});
}

// The page's size and where its main window stands, by the page's own hooks.
const look = page => page.evaluate(() => {
  const state = JSON.parse(window.lumenica.lumenicaState());
  return {page: [innerWidth, innerHeight], full: document.fullscreenElement !== null,
          form: state.windows.find(w => w.name === 'Form5'), active: state.active};
});

// Whole: at its designed size in the middle of the page, laid out as designed, out of full screen.
function whole(seen) {
  const [w, h] = seen.page;
  const g = seen.form.geometry;
  return !seen.full && !seen.form.fullScreen && seen.form.zoom === 1 && seen.form.clientHeightTwips === 8505
    && g.join() === [Math.floor((w - DESIGN.width) / 2), Math.floor((h - DESIGN.height) / 2), DESIGN.width, DESIGN.height].join();
}

function fillsTheScreen(seen) {
  const [w, h] = seen.page;
  return seen.full && seen.form.fullScreen && seen.form.geometry.join() === [0, 0, w, h].join();
}

// Waits for the browser's animation to end in the state `check` wants: the same state seen on
// a few looks in a row.
async function comesTo(page, check, what) {
  let inARow = 0, seen;
  await waitUntil(async () => {
    seen = await look(page);
    inARow = check(seen) ? inARow + 1 : 0;
    return inARow >= 3;
  }, 15000, `${what}: ${JSON.stringify(seen)}`);
  return seen;
}

for (const engine of Object.keys(browsers)) {
  describe(`real keys in ${engine}`, {skip: !fs.existsSync(browsers[engine]) && `${browsers[engine]} is not installed`}, () => {
    test('F11 and back by F11 or Esc, the browser\'s own keys, leave the window whole', async () => {
      const browser = await launch(engine);
      try {
        const [page] = await browser.pages();
        const errors = [];
        page.on('pageerror', error => errors.push(error.message));
        // Nothing of the page's own in the console either, the pointer over the page included.
        page.on('console', message => {
          if (['error', 'warn', 'warning'].includes(message.type()) && !/GPU stall|WebGL/.test(message.text()))
            errors.push(`${message.type()}: ${message.text()}`);
        });
        await page.goto(siteUrl);
        await page.waitForFunction(() => window.lumenica && window.lumenica.lumenicaGeometry('Form5') !== '', {timeout: 30000});
        const window = await waitUntil(() => {
          try {
            return xdotool('search', '--onlyvisible', '--class', engine === 'chrome' ? 'chromium' : 'firefox').split('\n').pop();
          } catch {
            return null; // not mapped yet
          }
        }, 10000, 'the browser window');
        xdotool('windowactivate', '--sync', window);
        // A click on the page beside the window, as a pupil's first: the keys then go to the page.
        const corner = await page.evaluate(() => [screenX + (outerWidth - innerWidth) / 2 + 20, screenY + outerHeight - 20]);
        xdotool('mousemove', String(Math.round(corner[0])), String(Math.round(corner[1])), 'click', '1');
        await comesTo(page, whole, 'the window at its opening');
        for (const leave of ['F11', 'Escape', 'F11']) {
          // The browser may still be settling from the last change: press again until it moves.
          await waitUntil(async () => {
            xdotool('key', 'F11');
            return waitUntil(async () => (await look(page)).full, 3000, 'full screen').catch(() => false);
          }, 12000, 'F11 to take full screen');
          await comesTo(page, fillsTheScreen, 'the window filling the screen');
          xdotool('key', leave);
          const back = await comesTo(page, whole, `the window back after ${leave}`);
          assert.equal(back.active, 'Form5', `no window takes the keys after ${leave}`);
        }
        // The preview's key reaches the page in every browser (Firefox keeps Ctrl+Shift+P): the
        // worksheet page opens in a tab of its own.
        const tab = browser.waitForTarget(target => target.url().startsWith('blob:'), {timeout: 20000});
        xdotool('key', 'ctrl+alt+p');
        assert.ok(await tab, 'Ctrl+Alt+P opened no preview');
        assert.deepEqual(errors, []);
      } finally {
        await browser.close();
      }
    });
  });
}
