// The page's sound: Web Audio made on the player's first gesture, the
// program's samples as its buffers, each effect through a gain; suspended
// while the page is hidden.
var LibraryStarholdSound = {
  $sound: {
    context: null,
    defined: [], // {samples: Int16Array copy, rate}
    buffers: [],

    start: function () {
      if (sound.context || !window.AudioContext) return;
      sound.context = new AudioContext();
      sound.buffers = sound.defined.map(function (effect) {
        var buffer = sound.context.createBuffer(1, effect.samples.length, effect.rate);
        var channel = buffer.getChannelData(0);
        for (var k = 0; k < effect.samples.length; k++) channel[k] = effect.samples[k] / 32768;
        return buffer;
      });
    },
  },

  starhold_js_define_effect__deps: ['$sound'],
  starhold_js_define_effect: function (effect, samples, count, rate) {
    sound.defined[effect] = {samples: HEAP16.slice(samples >> 1, (samples >> 1) + count), rate: rate};
    if (effect === 0) {
      ['pointerdown', 'keydown'].forEach(function (gesture) {
        window.addEventListener(gesture, sound.start, {capture: true});
      });
      document.addEventListener('visibilitychange', function () {
        if (!sound.context) return;
        if (document.hidden) sound.context.suspend();
        else sound.context.resume();
      });
    }
  },

  starhold_js_play_effect__deps: ['$sound'],
  starhold_js_play_effect: function (effect, gain, speed) {
    var context = sound.context;
    if (!context || document.hidden || context.state !== 'running' || !sound.buffers[effect]) return;
    var source = context.createBufferSource();
    source.buffer = sound.buffers[effect];
    source.playbackRate.value = speed;
    var level = context.createGain();
    level.gain.value = gain;
    source.connect(level).connect(context.destination);
    source.start();
  },
};

autoAddDeps(LibraryStarholdSound, '$sound');
mergeInto(LibraryManager.library, LibraryStarholdSound);
