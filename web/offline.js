// The installed game plays without a network: the offline worker (sw.js) keeps every file of
// this version. It is registered once the start screen is up, so that it does not compete with
// the first screen for the line. A new version is fetched in the background while the child
// plays and taken only at a start screen, by loading the page again there.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator)) return;
  var registration = null;
  var taking = false;  // a new version was asked to take over: the page reloads when it has

  function keepEveryPackage() {
    var packages = window.cakeparadePackages;
    var worker = navigator.serviceWorker.controller;
    if (worker && packages) worker.postMessage({keep: packages.files()});
  }

  navigator.serviceWorker.addEventListener('controllerchange', function () {
    if (taking) { window.location.reload(); return; }
    keepEveryPackage();  // the first visit: what arrived before the worker ran is kept too
  });

  function takeWaitingVersion() {
    var waiting = registration && registration.waiting;
    if (!waiting || !navigator.serviceWorker.controller) return;
    // Only at the start screen: never in the middle of play.
    if (!window.cakeparade || window.cakeparade.state() !== 'waiting') return;
    taking = true;
    waiting.postMessage({take: true});
  }

  window.cakeparadeOffline = {
    /// Called each time the start screen shows.
    atStartScreen: function () {
      if (registration) {
        takeWaitingVersion();
        registration.update().catch(function () {});
        return;
      }
      navigator.serviceWorker.register('sw.js').then(function (r) {
        registration = r;
        // A version found while the start screen still shows is taken as soon as it is ready.
        r.addEventListener('updatefound', function () {
          var incoming = r.installing;
          if (incoming) incoming.addEventListener('statechange', takeWaitingVersion);
        });
        keepEveryPackage();
        takeWaitingVersion();
      }).catch(function (error) {
        console.warn('offline: the worker could not be registered: ' + error);
      });
    },
    registered: function () { return !!registration; },
    controlled: function () { return !!navigator.serviceWorker.controller; }
  };
})();
