; Stand-in: environment settings of the Allegro HTML export (read by the real tool only).
