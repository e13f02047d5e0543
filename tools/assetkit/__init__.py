"""The asset builder's library: turns the sources under assets/ into the game's res/ folder."""
