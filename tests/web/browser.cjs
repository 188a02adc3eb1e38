// Debian's chromium, headless, driven with puppeteer-core against the browser build served by
// scripts/web_server.py on 127.0.0.1. Every browser gets a fresh profile folder (its IndexedDB is
// the game's save), and every wait has a deadline.
"use strict";
const {spawn, execFileSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const {Picture} = require("./png.cjs");

const root = path.resolve(__dirname, "../..");
const site = process.env.ZORVIK_WEB_SITE || path.join(root, "build/web/site");
const output = path.join(root, "build/web/test-output");

function findChromium() {
  if (process.env.ZORVIK_CHROMIUM) return process.env.ZORVIK_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch (error) {
      // not this one
    }
  }
  throw new Error("no chromium on PATH: install Debian's chromium or set ZORVIK_CHROMIUM");
}

// Starts the static server on a free port; resolves to {url, stop}.
function startServer() {
  if (!fs.existsSync(path.join(site, "index.html")))
    throw new Error(`${site} has no page: run scripts/web --build-only first`);
  const server = spawn("python3", [path.join(root, "scripts/web_server.py"), site, "--port", "0"],
                       {stdio: ["ignore", "pipe", "inherit"]});
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("the web server did not start")), 10000);
    server.on("exit", (code) => reject(new Error(`the web server ended (${code})`)));
    server.stdout.on("data", (chunk) => {
      const match = /on (http:\/\/127\.0\.0\.1:\d+\/)/.exec(chunk.toString());
      if (!match) return;
      clearTimeout(timer);
      resolve({url: match[1], stop: () => server.kill()});
    });
  });
}

function newProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), "zorvik-chromium-"));
}

async function launch(profile) {
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--enable-unsafe-swiftshader"];
  // Chromium's sandbox cannot start as root (CI's machines run as root).
  if (process.geteuid && process.geteuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({executablePath: findChromium(), headless: true, userDataDir: profile,
                           args, handleSIGINT: false, handleSIGTERM: false, handleSIGHUP: false,
                           protocolTimeout: 60000});
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One tab of the game: its console lines, its pictures and waits on both.
class GamePage {
  static async open(browser, url, viewport, prepare) {
    const page = await browser.newPage();
    const game = new GamePage(page);
    await page.setViewport(viewport);
    if (prepare) await prepare(page);
    await page.goto(url, {waitUntil: "load", timeout: 30000});
    return game;
  }

  constructor(page) {
    this.page = page;
    this.lines = [];
    page.on("console", (message) => this.lines.push(message.text()));
    page.on("pageerror", (error) => this.lines.push(`pageerror: ${error.message}`));
  }

  // The first console line matching `pattern` from line `from` on, waited for up to `ms`.
  async line(pattern, ms, from = 0) {
    const deadline = Date.now() + ms;
    for (;;) {
      const found = this.lines.slice(from).find((text) => pattern.test(text));
      if (found) return found;
      if (Date.now() > deadline)
        throw new Error(`no console line ${pattern} within ${ms} ms; the page said:\n` +
                        this.lines.slice(-25).join("\n"));
      await sleep(100);
    }
  }

  async picture(name) {
    const png = await this.page.screenshot({type: "png"});
    if (name) {
      fs.mkdirSync(output, {recursive: true});
      fs.writeFileSync(path.join(output, `${name}.png`), png);
    }
    return new Picture(png);
  }

  // Takes pictures until `seen(picture)` holds; the last picture is kept under `name`.
  async until(name, seen, ms) {
    const deadline = Date.now() + ms;
    for (;;) {
      const picture = await this.picture();
      if (seen(picture)) {
        await this.picture(name);
        return picture;
      }
      if (Date.now() > deadline) {
        await this.picture(name);
        throw new Error(`${name}: not seen within ${ms} ms (picture in build/web/test-output)`);
      }
      await sleep(250);
    }
  }

  // Waits until every save so far is in IndexedDB.
  async savesSettled(ms = 10000) {
    await this.page.waitForFunction(
        () => window.Module && Module.zorvikStorage && Module.zorvikStorage.idle(),
        {timeout: ms, polling: 100});
  }

  // A touch, or a mouse click, at a point given as fractions of the page.
  async tap(fx, fy) {
    const [x, y] = this.point(fx, fy);
    await this.page.touchscreen.tap(x, y);
  }
  async click(fx, fy) {
    const [x, y] = this.point(fx, fy);
    await this.page.mouse.click(x, y, {delay: 60});
  }
  point(fx, fy) {
    const viewport = this.page.viewport();
    return [Math.round(fx * viewport.width), Math.round(fy * viewport.height)];
  }
}

module.exports = {startServer, newProfile, launch, GamePage, sleep, output};
