// The game's resources arrive in packages, one per scene (packages.json, made by the web build):
// the first ones before the start screen, the rest in the background in the order a child goes,
// a wanted one before the others. Each arrived package is written into the program's file system
// under /res; the game asks, before it builds a scene, whether the scene's packages are in.
(function () {
  'use strict';
  var RETRY_FIRST_MS = 1000, RETRY_MOST_MS = 10000;
  var params = new URLSearchParams(window.location.search);
  // Tests: ?hold=party keeps that package back until release() is called.
  var held = {};
  (params.get('hold') || '').split(',').forEach(function (n) { if (n) held[n] = true; });

  var manifest = null;
  var byName = {};      // name -> package entry of packages.json
  var owner = {};       // res path -> package name
  var received = {};    // name -> bytes received so far
  var pending = {};     // name -> the package's bytes, arrived but not written yet
  var written = {};     // name -> true once its files are in the file system
  var order = [];       // names still to fetch, the next first
  var fetching = null;  // the name being fetched
  var fs = null;        // the program's file system, once it runs
  var backgroundAllowed = false;
  var listeners = [];
  var failures = 0;

  function notify() { listeners.slice().forEach(function (f) { f(); }); }

  function closure(name) {
    var seen = {}, stack = [name], out = [];
    while (stack.length) {
      var n = stack.pop();
      if (seen[n] || !byName[n]) continue;
      seen[n] = true;
      out.push(n);
      stack.push.apply(stack, byName[n].needs || []);
    }
    return out;
  }
  function packagesOf(path) {
    var name = owner[String(path).replace(/^\/?res\//, '')];
    return name ? closure(name) : [];
  }

  var folders = {};  // the folders made so far: making one again costs a thrown error each time
  function write(name) {
    var entry = byName[name], bytes = pending[name];
    entry.files.forEach(function (f) {
      var path = '/res/' + f[0];
      var folder = path.slice(0, path.lastIndexOf('/'));
      if (!folders[folder]) {
        fs.mkdirTree(folder);
        folders[folder] = true;
      }
      // The file keeps its part of the package's bytes: nothing is copied.
      fs.writeFile(path, bytes.subarray(f[1], f[1] + f[2]), {canOwn: true});
    });
    delete pending[name];
    written[name] = true;
  }
  function writePending() {
    if (!fs) return;
    Object.keys(pending).forEach(write);
    notify();
  }

  function mayFetch(name) {
    if (held[name] || written[name] || pending[name]) return false;
    return byName[name].first || backgroundAllowed;
  }

  async function fetchPackage(name) {
    var entry = byName[name];
    var response = await fetch(entry.file);
    if (!response.ok) throw new Error(entry.file + ': ' + response.status);
    var bytes = new Uint8Array(entry.bytes), at = 0;
    if (response.body && response.body.getReader) {
      var reader = response.body.getReader();
      for (;;) {
        var part = await reader.read();
        if (part.done) break;
        if (at + part.value.length > bytes.length) throw new Error(entry.file + ': too long');
        bytes.set(part.value, at);
        at += part.value.length;
        received[name] = at;
        notify();
      }
    } else {
      var whole = new Uint8Array(await response.arrayBuffer());
      if (whole.length > bytes.length) throw new Error(entry.file + ': too long');
      bytes.set(whole);
      at = whole.length;
    }
    if (at !== entry.bytes) throw new Error(entry.file + ': ' + at + ' of ' + entry.bytes + ' bytes');
    return bytes;
  }

  function next() {
    if (fetching || !manifest) return;
    var name = order.filter(mayFetch)[0];
    if (!name) return;
    fetching = name;
    fetchPackage(name).then(function (bytes) {
      failures = 0;
      pending[name] = bytes;
      order = order.filter(function (n) { return n !== name; });
      writePending();
      notify();
    }, function (error) {
      // Offline or a broken line: the same package is tried again, less often each time.
      failures++;
      received[name] = 0;
      console.warn('packages: ' + error.message + '; trying again');
      return new Promise(function (resolve) {
        setTimeout(resolve, Math.min(RETRY_FIRST_MS * Math.pow(2, failures - 1), RETRY_MOST_MS));
      });
    }).then(function () {
      fetching = null;
      next();
    });
  }

  function load() {
    fetch('packages.json').then(function (r) {
      if (!r.ok) throw new Error('packages.json: ' + r.status);
      return r.json();
    }).then(function (m) {
      if (!m || m.format !== 'cakeparade-packages' || !Array.isArray(m.packages))
        throw new Error('packages.json is not a package list');
      manifest = m;
      m.packages.forEach(function (p) {
        byName[p.name] = p;
        received[p.name] = 0;
        order.push(p.name);
        p.files.forEach(function (f) { owner[f[0]] = p.name; });
      });
      notify();
      next();
    }).catch(function (error) {
      console.warn('packages: ' + error.message + '; trying again');
      setTimeout(load, RETRY_MOST_MS);
    });
  }

  window.cakeparadePackages = {
    /// The program's file system is there: what arrived is written into it, and so is all that
    /// arrives later.
    attach: function (fileSystem) { fs = fileSystem; writePending(); },
    /// The first screen is up: the other packages may come now.
    startBackground: function () { backgroundAllowed = true; next(); },
    /// True when every package the game must have before the start screen is in.
    firstReady: function () {
      return !!manifest && manifest.packages.every(function (p) { return !p.first || written[p.name]; });
    },
    /// The share of the first packages that has arrived, 0 to 1.
    firstProgress: function () {
      if (!manifest) return 0;
      var got = 0, all = 0;
      manifest.packages.forEach(function (p) {
        if (!p.first) return;
        all += p.bytes;
        got += written[p.name] ? p.bytes : received[p.name];
      });
      return all ? got / all : 1;
    },
    /// True when every package is in (but those a test holds back).
    allReady: function () {
      return !!manifest && manifest.packages.every(function (p) { return written[p.name] || held[p.name]; });
    },
    /// True when every package a resource's scene needs is in the file system; a path no
    /// package holds is as ready as it will ever be.
    ready: function (path) {
      if (!manifest) return false;
      return packagesOf(path).every(function (n) { return written[n]; });
    },
    progress: function (path) {
      var names = packagesOf(path), got = 0, all = 0;
      names.forEach(function (n) {
        all += byName[n].bytes;
        got += written[n] ? byName[n].bytes : received[n];
      });
      return all ? got / all : (manifest ? 1 : 0);
    },
    /// A scene is wanted now: its packages come before all others.
    hurry: function (path) {
      var names = packagesOf(path);
      order = names.concat(order.filter(function (n) { return names.indexOf(n) < 0; }));
      backgroundAllowed = true;
      next();
    },
    /// Every package's file, for the offline worker to keep; with `first`, only those of the
    /// packages before the start screen.
    files: function (first) {
      if (!manifest) return [];
      return manifest.packages.filter(function (p) { return !first || p.first; })
        .map(function (p) { return p.file; });
    },
    arrived: function () { return Object.keys(written); },
    /// Tests: lets a package held back by ?hold= come.
    release: function (name) { delete held[name]; next(); },
    onChange: function (f) { listeners.push(f); }
  };
  // The packages follow the start screen's pictures, as the program does.
  if (document.readyState === 'complete') load();
  else window.addEventListener('load', load);
})();
