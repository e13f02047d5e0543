"""The browser version's site: resource packages per scene, icons, the app manifest and the
offline worker, made from the built res/ and the page's sources in web/."""
