// The menu for order-taking tablets: seven ";" text files in the Tablet
// folder of the data folder (product buttons, categories, menus of the day,
// preset comments, waiters, salons, and an empty Pto.CSV).
#pragma once

// Rewrites the seven files from the shared tables. A file that cannot be
// written raises EInOutError; the files written before it stay.
void ExportaCartaTablet();

// The button-panel editor's set: Categorias.CSV (the forty names, numbered),
// ArtPubs.CSV (every button in key order: category, button, product, caption,
// picture, price), Botonera.CSV (the twenty comment buttons) and Menus.CSV
// (the menus of the day). Same writing rules as above.
void ExportaBotoneraTablet();
