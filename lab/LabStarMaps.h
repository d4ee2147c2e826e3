#pragma once

namespace lab {

class LabWindow;

namespace starmaps {
class StarMapPage;
}

// Puts the page "Mikrolinsen" beside the lens views. It offers κ and γ at each image of an
// isothermal lens (the lenses whose images lie in a galaxy's matter, where stars can be), follows
// them as the lens or the source moves, and gives the light curve in days where the sky values
// have redshifts and a velocity.
starmaps::StarMapPage* AddStarMaps(LabWindow& window);

}  // namespace lab
