// The recipe set the data module opened: the sale products and their recipe
// lines are ICompuesto and DCompuesto, or ICompuesto2 and DCompuesto2 where
// the installation keeps its alternative recipes. Code that opens its own
// cursor on them names the tables through here, so it reads the set the
// screens show.
#pragma once

#include <QString>

// The sale products' table ("ICompuesto" before the data module is open).
QString TablaProductosActiva();
// Their recipe lines' table ("DCompuesto" before the data module is open).
QString TablaLineasRecetaActiva();
