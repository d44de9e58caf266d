// SPDX-License-Identifier: GPL-3.0-or-later
// One lesson in each of the three browser engines a school meets: Chromium (headless, through
// puppeteer), Firefox (Debian's firefox-esr through puppeteer over WebDriver BiDi, on an X server
// of the test's own: headless it has no WebGL) and WebKit (WebKitGTK's MiniBrowser through
// WebKitWebDriver, W3C WebDriver over HTTP, on that X server too). The pupil ticks H, presses
// «Пуск», sees the hydrogen lines, reads a colour with the probe and opens the key list with F1.
//
// LUMENICA_WEB_ENGINES picks some (default: chromium,firefox,webkit); LUMENICA_FIREFOX and
// LUMENICA_WEBKIT_DRIVER name the programs; LUMENICA_WEB_SHOTS names a folder that gets each
// engine's page with the lines and the key list, to look at.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {decodePng} from './png.mjs';
import {BAND_ROW, CANVAS_BORDER, H_LINES, launchChromium, lineColumns, mainColumn, same, serve, sleep, startX} from './harness.mjs';

const engines = (process.env.LUMENICA_WEB_ENGINES || 'chromium,firefox,webkit').split(',');
const firefox = process.env.LUMENICA_FIREFOX || '/usr/bin/firefox-esr';
const webkitDriver = process.env.LUMENICA_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const miniBrowser = process.env.LUMENICA_WEBKIT_BROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const KEYS = {F1: '\uE031', Escape: '\uE00C'};

// A page driven through puppeteer (Chromium over CDP, Firefox over BiDi).
class PuppeteerTab {
  static async open(browser) {
    const tab = new PuppeteerTab();
    tab.browser = browser;
    tab.page = await browser.newPage();
    await tab.page.setViewport({width: 1280, height: 800, deviceScaleFactor: 1});
    return tab;
  }
  go(url) { return this.page.goto(url); }
  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }
  click(x, y) { return this.page.mouse.click(x, y); }
  key(name) { return this.page.keyboard.press(name); }
  async png() { return Buffer.from(await this.page.screenshot({type: 'png'})); }
  async shot() { return decodePng(await this.png()); }
  close() { return this.browser.close(); }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => { const {port} = probe.address(); probe.close(() => resolve(port)); });
  });
}

// A page driven through a W3C WebDriver (WebKitWebDriver), with node's own fetch.
class WebDriverTab {
  static async open(display) {
    const tab = new WebDriverTab();
    const port = await freePort();
    tab.driver = spawn(webkitDriver, [`--port=${port}`], {stdio: 'ignore', env: withDisplay(display)});
    tab.base = `http://127.0.0.1:${port}`;
    for (let i = 0; ; ++i) {
      try {
        await fetch(tab.base + '/status');
        break;
      } catch (error) {
        if (i > 100)
          throw error;
        await sleep(100);
      }
    }
    const session = await tab.call('POST', '/session', {capabilities: {alwaysMatch: {
      'webkitgtk:browserOptions': {binary: miniBrowser, args: ['--automation']}}}});
    tab.session = `/session/${session.sessionId}`;
    await tab.call('POST', `${tab.session}/window/rect`, {width: 1300, height: 900});
    return tab;
  }
  async call(method, where, body) {
    const response = await fetch(this.base + where, {method, headers: {'Content-Type': 'application/json'},
                                                      body: body && JSON.stringify(body)});
    const answer = await response.json();
    if (!response.ok)
      throw new Error(`WebDriver ${method} ${where}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  }
  go(url) { return this.call('POST', `${this.session}/url`, {url}); }
  async evaluate(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve((${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
        .then(value => done({value}), error => done({error: String(error)}));`;
    const result = await this.call('POST', `${this.session}/execute/async`, {script, args});
    if (result.error)
      throw new Error(result.error);
    return result.value;
  }
  pointer(actions) {
    return this.call('POST', `${this.session}/actions`, {actions: [{type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'}, actions}]});
  }
  click(x, y) {
    return this.pointer([{type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport'},
                         {type: 'pointerDown', button: 0}, {type: 'pointerUp', button: 0}]);
  }
  key(name) {
    const value = KEYS[name];
    return this.call('POST', `${this.session}/actions`, {actions: [{type: 'key', id: 'keys', actions: [{type: 'keyDown', value}, {type: 'keyUp', value}]}]});
  }
  async png() { return Buffer.from(await this.call('GET', `${this.session}/screenshot`), 'base64'); }
  async shot() { return decodePng(await this.png()); }
  async close() {
    await this.call('DELETE', this.session).catch(() => {});
    this.driver.kill();
  }
}

let server, x;

before(async () => {
  server = await serve();
  if (engines.some(engine => engine !== 'chromium'))
    x = await startX();
});

after(async () => {
  await server?.stop();
  await x?.stop();
});

// The X server's display for a headful engine, whatever the tests themselves were started with.
function withDisplay(display) {
  const env = {...process.env, DISPLAY: display};
  delete env.MOZ_HEADLESS;
  delete env.WAYLAND_DISPLAY;
  return env;
}

const openers = {
  chromium: async () => PuppeteerTab.open(await launchChromium()),
  firefox: async () => PuppeteerTab.open(await puppeteer.launch({
    browser: 'firefox', executablePath: firefox, headless: false, protocolTimeout: 30000,
    env: withDisplay(x.display)})),
  webkit: () => WebDriverTab.open(x.display),
};

async function until(what, check, ms = 30000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value)
      return value;
    assert.ok(Date.now() < deadline, `timed out waiting for ${typeof what === 'function' ? what() : what}`);
    await sleep(150);
  }
}

async function geometry(tab, name) {
  const text = await tab.evaluate(n => window.lumenica.lumenicaGeometry(n), name);
  if (!text)
    return null;
  const [left, top, width, height] = text.split(',').map(Number);
  return {left, top, width, height};
}

const textOf = (tab, name) => tab.evaluate(n => window.lumenica.lumenicaText(n), name);

async function press(tab, name, dx = 0.5) {
  const g = await geometry(tab, name);
  assert.ok(g, `no control named ${name} is shown`);
  await tab.click(g.left + Math.floor(g.width * dx), g.top + Math.floor(g.height / 2));
}

describe('a lesson in each browser engine', () => {
  for (const engine of engines) {
    test(engine, async () => {
      const tab = await openers[engine]();
      try {
        await tab.go(server.url);
        await until('the window', () => tab.evaluate(() => !!(window.lumenica && window.lumenica.lumenicaGeometry('Form5'))));
        await sleep(300);
        const picture = await geometry(tab, 'Picture1');
        const at = (shot, col, row) => shot.rgb(picture.left + CANVAS_BORDER + col, picture.top + CANVAS_BORDER + row);
        const start = await tab.shot();
        const [r, g, b] = at(start, mainColumn(656), BAND_ROW);
        assert.ok(r > 2 * g && r > 2 * b, `656 nm is not red: ${[r, g, b]}`);

        await press(tab, 'Check1', 0.25);
        await sleep(200);
        await press(tab, 'Command3');
        await until('«Стоп»', async () => await textOf(tab, 'Command3') === 'Стоп', 10000);
        const expected = lineColumns(H_LINES).join();
        let seen = '';
        await until(() => `the hydrogen lines at columns ${expected} (changed: ${seen})`, async () => {
          const shot = await tab.shot();
          seen = [...Array(756).keys()].filter(c => !same(at(shot, c, 200), at(start, c, 200))).join();
          return seen === expected;
        }, 15000);

        await tab.click(picture.left + CANVAS_BORDER + mainColumn(620), picture.top + CANVAS_BORDER + BAND_ROW);
        await until('the probe read-out', async () => /62\d нм/.test(await textOf(tab, 'Label1')), 10000);

        await tab.key('F1');
        await until('the key list', async () => await geometry(tab, 'KeyHelp') !== null, 10000);
        if (process.env.LUMENICA_WEB_SHOTS) {
          await sleep(300);
          fs.writeFileSync(path.join(process.env.LUMENICA_WEB_SHOTS, `${engine}.png`), await tab.png());
        }
        await tab.key('Escape');
        await until('the key list closed', async () => await geometry(tab, 'KeyHelp') === null, 10000);
      } finally {
        await tab.close();
      }
    });
  }
});
