// The page's spoken texts: each a line added to the live region (#spoken),
// which a screen reader speaks as it comes; only the newest few stay, so the
// region never grows and a reader coming to it finds what just happened.
// A page without the region (the benchmark's) says nothing.
var LibraryStarholdSpeech = {
  $speech: {
    LINES_KEPT: 5,
  },

  starhold_js_say__deps: ['$speech'],
  starhold_js_say: function (text) {
    var region = document.getElementById('spoken');
    if (!region) return;
    var line = document.createElement('p');
    line.textContent = UTF8ToString(text);
    region.appendChild(line);
    while (region.childElementCount > speech.LINES_KEPT) region.removeChild(region.firstElementChild);
  },
};

autoAddDeps(LibraryStarholdSpeech, '$speech');
mergeInto(LibraryManager.library, LibraryStarholdSpeech);
