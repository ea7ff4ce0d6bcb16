#pragma once
// The one way the program starts the movie player, for picture buttons, the lesson tree's
// launcher and the exercises' solution button alike.
#include <QString>

// The player "SCPLAYER.EXE" (found without regard to case) in the player folder, or ""
// when it is not there.
QString CestaPrehravaca();

// The full path of a movie: the program folder + its folder + separator + its file name.
QString CestaFilmu(const QString& adresar, const QString& subor);

// Starts the player directly (never through a shell) with the movie's full path, as the
// file is named on disk, as one argument followed by "/s/c". Nobody waits for it and nothing is reported: whether the
// movie plays is the player's business.
void SpustiPrehravac(const QString& celaCestaFilmu);
