// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled as a file of one layer, including the one header LUMENICA_LAYER_WALL names: a header
// of a layer above it or beside it, which must be out of its reach.
#include LUMENICA_LAYER_WALL

int layerProbe() { return 0; }
