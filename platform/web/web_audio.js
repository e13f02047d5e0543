// The browser side of the web audio engine: decodes the game's sound files with Web Audio and
// plays them. Decoding is asynchronous; a sound asked for before its data is decoded starts
// as soon as it is, unless it was stopped meanwhile. Nothing sounds until the page has resumed
// the audio context in a user gesture (the start screen's tap).
mergeInto(LibraryManager.library, {
  $CPAudio: {
    ctx: null,
    buffers: {},     // path -> AudioBuffer
    waiting: {},     // path -> [callbacks] while decoding
    failed: {},      // path -> reason
    effects: {},     // id -> {source, gain}
    nextId: 1,
    music: null,     // {path, source, gain, token}
    musicVolume: 1,
    musicToken: 0,

    context: function() {
      if (!CPAudio.ctx) {
        var AC = window.AudioContext || window.webkitAudioContext;
        if (!AC) return null;
        CPAudio.ctx = new AC();
      }
      return CPAudio.ctx;
    },
    resume: function() {
      var ctx = CPAudio.context();
      if (ctx && ctx.state !== 'running') ctx.resume();
    },
    state: function() { return CPAudio.ctx ? CPAudio.ctx.state : 'none'; },
    // Calls `done(buffer)` once the file is decoded; `done(null)` if it cannot be.
    load: function(path, done) {
      if (CPAudio.buffers[path]) { if (done) done(CPAudio.buffers[path]); return; }
      if (CPAudio.failed[path]) { if (done) done(null); return; }
      if (CPAudio.waiting[path]) { if (done) CPAudio.waiting[path].push(done); return; }
      var ctx = CPAudio.context();
      if (!ctx) { CPAudio.failed[path] = 'no Web Audio'; if (done) done(null); return; }
      CPAudio.waiting[path] = done ? [done] : [];
      var finish = function(buffer, reason) {
        var callbacks = CPAudio.waiting[path] || [];
        delete CPAudio.waiting[path];
        if (buffer) CPAudio.buffers[path] = buffer;
        else {
          CPAudio.failed[path] = reason;
          err('audio: cannot decode ' + path + ': ' + reason);
        }
        for (var i = 0; i < callbacks.length; i++) callbacks[i](buffer);
      };
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        finish(null, 'missing');
        return;
      }
      // decodeAudioData detaches the buffer it is given: hand it a copy of its own.
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      ctx.decodeAudioData(copy, function(buffer) { finish(buffer, null); },
                          function(e) { finish(null, String(e)); });
    },
    start: function(buffer, loop, volume) {
      var ctx = CPAudio.ctx;
      var source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = !!loop;
      var gain = ctx.createGain();
      gain.gain.value = volume;
      source.connect(gain);
      gain.connect(ctx.destination);
      source.start();
      return {source: source, gain: gain};
    },
    stop: function(playing) {
      if (!playing || !playing.source) return;
      try { playing.source.stop(); } catch (e) {}
      playing.source.disconnect();
      playing.gain.disconnect();
    }
  },

  cp_audio_preload__deps: ['$CPAudio'],
  cp_audio_preload: function(path) { CPAudio.load(UTF8ToString(path), null); },

  cp_audio_play_effect__deps: ['$CPAudio'],
  cp_audio_play_effect: function(path, loop, gain) {
    var id = CPAudio.nextId++;
    var entry = {source: null, gain: null};
    CPAudio.effects[id] = entry;
    CPAudio.load(UTF8ToString(path), function(buffer) {
      if (CPAudio.effects[id] !== entry) return;  // stopped before it was decoded
      if (!buffer) { delete CPAudio.effects[id]; return; }
      var playing = CPAudio.start(buffer, loop, gain);
      entry.source = playing.source;
      entry.gain = playing.gain;
      playing.source.onended = function() {
        if (CPAudio.effects[id] === entry) delete CPAudio.effects[id];
      };
    });
    return id;
  },

  cp_audio_stop_effect__deps: ['$CPAudio'],
  cp_audio_stop_effect: function(id) {
    var entry = CPAudio.effects[id];
    delete CPAudio.effects[id];
    CPAudio.stop(entry);
  },

  cp_audio_stop_all_effects__deps: ['$CPAudio'],
  cp_audio_stop_all_effects: function() {
    var all = CPAudio.effects;
    CPAudio.effects = {};
    for (var id in all) CPAudio.stop(all[id]);
  },

  cp_audio_play_music__deps: ['$CPAudio'],
  cp_audio_play_music: function(path, loop) {
    CPAudio.stop(CPAudio.music);
    var token = ++CPAudio.musicToken;
    var file = UTF8ToString(path);
    CPAudio.music = {path: file, source: null, gain: null};
    CPAudio.load(file, function(buffer) {
      if (token !== CPAudio.musicToken || !buffer) return;
      var playing = CPAudio.start(buffer, loop, CPAudio.musicVolume);
      CPAudio.music.source = playing.source;
      CPAudio.music.gain = playing.gain;
    });
  },

  cp_audio_stop_music__deps: ['$CPAudio'],
  cp_audio_stop_music: function() {
    ++CPAudio.musicToken;
    CPAudio.stop(CPAudio.music);
    CPAudio.music = null;
  },

  cp_audio_set_music_volume__deps: ['$CPAudio'],
  cp_audio_set_music_volume: function(volume) {
    CPAudio.musicVolume = volume;
    if (CPAudio.music && CPAudio.music.gain) CPAudio.music.gain.gain.value = volume;
  },

  // The page reaches the audio state through Module.cakeparadeAudio.
  cp_audio_expose__deps: ['$CPAudio'],
  cp_audio_expose: function() { Module['cakeparadeAudio'] = CPAudio; }
});
