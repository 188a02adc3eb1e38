// The browser build's saves in headless chromium: an autoplay run that prints its summary, the
// level and the gold across a reload and a killed browser, and a store the browser refuses.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const {startServer, newProfile, launch, GamePage} = require("./browser.cjs");
const {portrait, withBrowser, menuUp, autoplaySummary} = require("./game.cjs");

let server;
test.before(async () => {
  server = await startServer();
});
test.after(() => server && server.stop());

test("autoplay prints its summary, and a reload and a killed browser keep the level and the gold",
     async (t) => {
  const profile = newProfile();
  let first;
  await t.test("?autoplay=2 prints the summary line", async () => {
    await withBrowser(async (browser) => {
      const game = await GamePage.open(browser, `${server.url}?seed=5&autoplay=2`, portrait);
      first = await autoplaySummary(game, 150000);
      assert.equal(first.levelsWon + first.levelsLost, 2);
      assert.equal(first.finalSavedLevel, 1 + first.levelsWon, "a fresh save starts at level 1");
      await game.savesSettled();
    }, profile);
  });

  let second;
  await t.test("a reload continues from the saved level and keeps the gold", async () => {
    assert.ok(first, "needs the first run");
    await withBrowser(async (browser) => {
      const game = await GamePage.open(browser, `${server.url}?seed=6&autoplay=1`, portrait);
      second = await autoplaySummary(game, 120000);
      await game.savesSettled();
      // The same tab again, reloaded.
      const mark = game.lines.length;
      await game.page.reload({waitUntil: "load"});
      const line = await game.line(/^\{.*"levelsWon"/, 120000, mark);
      const reloaded = JSON.parse(line);
      assert.equal(second.finalSavedLevel, first.finalSavedLevel + second.levelsWon,
                   "a new browser on the same profile starts where the last run stopped");
      assert.equal(reloaded.finalSavedLevel, second.finalSavedLevel + reloaded.levelsWon,
                   "the reloaded page starts where the page before it stopped");
      assert.ok(second.gold >= first.gold && reloaded.gold >= second.gold, "no gold is lost");
      if (reloaded.levelsWon > 0) assert.ok(reloaded.gold > second.gold, "a won level pays");
      await game.savesSettled();
      second = reloaded;
    }, profile);
  });

  await t.test("a killed and restarted browser keeps them", async () => {
    assert.ok(second, "needs the reloaded run");
    const browser = await launch(profile);
    const game = await GamePage.open(browser, `${server.url}?seed=7`, portrait);
    await game.until("kill_menu", menuUp, 40000);
    await game.savesSettled();
    // The whole process group, as a crash or the system would take it: killing the browser's
    // main process alone leaves its renderer processes spinning.
    process.kill(-browser.process().pid, "SIGKILL");
    await new Promise((resolve) => browser.process().once("exit", resolve));
    // Chromium leaves its profile lock behind when killed; the next start takes it over.
    await withBrowser(async (again) => {
      const after = await GamePage.open(again, `${server.url}?seed=8&autoplay=1`, portrait);
      const summary = await autoplaySummary(after, 120000);
      assert.equal(summary.finalSavedLevel, second.finalSavedLevel + summary.levelsWon);
      assert.ok(summary.gold >= second.gold, "no gold is lost");
    }, profile);
  });
  fs.rmSync(profile, {recursive: true, force: true});
});

test("a store the browser refuses leaves a clear notice and the game playing", async () => {
  await withBrowser(async (browser) => {
    const refuse = (page) => page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = function() {
        throw new DOMException("The user denied permission to access the database.",
                               "SecurityError");
      };
    });
    const game = await GamePage.open(browser, `${server.url}?seed=3`, portrait, refuse);
    await game.until("refused_store_menu", menuUp, 40000);
    const notice = await game.page.$eval("#notice", (element) => ({
      shown: element.classList.contains("shown"),
      text: element.textContent,
    }));
    assert.ok(notice.shown, "the notice is on screen");
    assert.match(notice.text, /progress can't be saved/);
    assert.match(notice.text, /denied permission/);
    await game.line(/kept in memory only/, 5000);
  });
});
