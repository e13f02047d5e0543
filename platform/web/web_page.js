// The browser side of the page: what the program tells the page around the game.
mergeInto(LibraryManager.library, {
  cp_page_show_start: function() {
    if (Module['cakeparadeShowStart']) Module['cakeparadeShowStart']();
  }
});
