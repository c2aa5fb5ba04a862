// The directory listing of the UTILITIES menu: every entry of the working folder, page by page.
#pragma once

struct App;

// Pages of 100 names in five columns; PgDn turns (and wraps to the first page), Home goes to
// the first, Esc returns. A folder that cannot be read throws its failure.
void ListDirectory(App& app);
