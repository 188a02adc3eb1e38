// The page around the game's canvas: loading progress, the address's settings, one game per
// browser, notices, the offline cache and the hand-over to the program (zorvik.js).
"use strict";

var Module = (function() {
  var cover = document.getElementById("cover");
  var fill = document.getElementById("fill");
  var status = document.getElementById("status");
  var notice = document.getElementById("notice");
  var noticeText = document.getElementById("notice-text");
  var insets = document.getElementById("insets");
  document.getElementById("notice-close").addEventListener("click", function() {
    notice.classList.remove("shown");
  });

  function showNotice(text) {
    noticeText.textContent = text;
    notice.classList.add("shown");
  }

  // ?seed=N&autoplay=N, handed to the game as its command line would be; nothing else from
  // the address reaches the program.
  function argumentsFromAddress() {
    var query = new URLSearchParams(location.search);
    var list = [];
    [["seed", "--seed"], ["autoplay", "--autoplay"]].forEach(function(pair) {
      if (query.has(pair[0])) list.push(pair[1], query.get(pair[0]));
    });
    return list;
  }

  // Bytes of the program and of the content packages, as they arrive.
  var progress = {wasm: [0, 0], data: [0, 0]};
  function showProgress() {
    var done = progress.wasm[0] + progress.data[0];
    var total = progress.wasm[1] + progress.data[1];
    if (total > 0) fill.style.width = Math.min(100, Math.round(100 * done / total)) + "%";
  }

  var module = {
    canvas: document.getElementById("canvas"),
    arguments: argumentsFromAddress(),
    noExitRuntime: true,
    print: function(text) { console.log(text); },
    // The game's log goes to stderr: its info lines are not warnings.
    printErr: function(text) {
      if (/^\[info\]/.test(text)) {
        console.info(text);
      } else {
        console.warn(text);
      }
    },
    // The packages and the program are in: what is left is starting the game.
    monitorRunDependencies: function(left) {
      if (left === 0) status.textContent = "Starting…";
    },
    setStatus: function(text) {
      // The packages report "Downloading data... (loaded/total)".
      var match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (match) {
        progress.data = [Number(match[1]), Number(match[2])];
        showProgress();
      }
    },
    // Fetches the program with progress, then compiles it.
    instantiateWasm: function(imports, done) {
      fetch("zorvik.wasm", {credentials: "same-origin"}).then(function(response) {
        if (!response.ok) throw new Error("zorvik.wasm: HTTP " + response.status);
        var total = Number(response.headers.get("Content-Length")) || 0;
        progress.wasm = [0, total];
        if (!response.body || !total) return response.arrayBuffer();
        var reader = response.body.getReader();
        var chunks = [];
        var pump = function() {
          return reader.read().then(function(part) {
            if (part.done) return new Blob(chunks).arrayBuffer();
            chunks.push(part.value);
            progress.wasm[0] += part.value.length;
            showProgress();
            return pump();
          });
        };
        return pump();
      }).then(function(bytes) {
        return WebAssembly.instantiate(bytes, imports);
      }).then(function(result) {
        done(result.instance, result.module);
      }).catch(function(error) {
        module.zorvikPage.failed("the game could not be loaded (" + error.message + ")");
      });
      return {};
    },
    onAbort: function(what) {
      module.zorvikPage.failed("the game stopped (" + what + ")");
    },
  };

  module.zorvikPage = {
    firstFrameMs: 0,
    finishedRun: false,
    // The distance of the notch and rounded corners from each edge, in CSS pixels.
    inset: function(edge) {
      var style = getComputedStyle(insets);
      var names = ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"];
      return parseFloat(style[names[edge]]) || 0;
    },
    firstFrame: function() {
      // From the start of the navigation: downloads, compilation, start-up and one frame.
      this.firstFrameMs = performance.now();
      fill.style.width = "100%";
      cover.classList.add("gone");
      console.log("zorvik: first frame after " + Math.round(this.firstFrameMs) + " ms");
    },
    failed: function(reason) {
      cover.classList.remove("gone");
      document.getElementById("bar").style.display = "none";
      status.textContent = "Zorvik cannot start: " + reason;
    },
    storageRefused: function(reason) {
      showNotice("Your progress can't be saved in this browser: " + reason +
                 ". You can play on, but this visit's progress is lost when the page closes.");
    },
    finished: function() {
      this.finishedRun = true;
      console.log("zorvik: finished");
    },
  };

  // One running game per browser: a second tab would write over the first one's saves.
  function oneGamePerBrowser(start) {
    var refuse = function() {
      cover.classList.remove("gone");
      document.getElementById("bar").style.display = "none";
      status.textContent = "Zorvik is already open in another tab or window. Close it there to play here.";
    };
    if (navigator.locks && navigator.locks.request) {
      var hold = function(lock) {
        start();
        // Held for as long as this page lives.
        return new Promise(function() {});
      };
      navigator.locks.request("zorvik-game", {ifAvailable: true}, function(lock) {
        if (lock) return hold(lock);
        // A page that is just going away (a reload) lets go in a moment; a real second tab
        // keeps it, and this one starts as soon as that tab closes.
        var refused = setTimeout(refuse, 1500);
        navigator.locks.request("zorvik-game", function(later) {
          clearTimeout(refused);
          document.getElementById("bar").style.display = "";
          status.textContent = "Loading…";
          return hold(later);
        });
        return undefined;
      });
      return;
    }
    // Without Web Locks (a page served over plain http to a phone): ask the other tabs.
    if (typeof BroadcastChannel === "undefined") {
      start();
      return;
    }
    var channel = new BroadcastChannel("zorvik-game");
    var answered = false;
    channel.onmessage = function(event) {
      if (event.data === "anyone?" && running) channel.postMessage("here");
      if (event.data === "here") answered = true;
    };
    var running = false;
    channel.postMessage("anyone?");
    setTimeout(function() {
      if (answered) {
        refuse();
      } else {
        running = true;
        start();
      }
    }, 200);
  }

  function loadScripts(names) {
    names.forEach(function(name) {
      var script = document.createElement("script");
      script.src = name;
      script.async = false;  // in this order: the packages register before the program runs
      script.onerror = function() {
        module.zorvikPage.failed(name + " could not be loaded");
      };
      document.body.appendChild(script);
    });
  }

  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("service_worker.js").catch(function(error) {
      console.warn("zorvik: no offline copy (" + error.message + ")");
    });
  }
  if (typeof WebAssembly !== "object") {
    module.zorvikPage.failed("this browser cannot run WebAssembly");
  } else {
    oneGamePerBrowser(function() {
      loadScripts(["content.js", "fonts.js", "zorvik.js"]);
    });
  }
  return module;
})();
