// The plain members of the code-and-name master design: each gives its table
// of the data module, its captions and its message for a missing code.
#pragma once

#include "config/tfmntcodigonombre.h"

// Concepts of movements between stock rooms.
class TFMntConcepMBod : public TFMntCodigoNombre {
    Q_OBJECT
public:
    explicit TFMntConcepMBod(QWidget* parent);
};

// Concepts of cash leaving the drawer; the row "01" "Anticipo" always exists.
class TFMntTipSalCaja : public TFMntCodigoNombre {
    Q_OBJECT
public:
    explicit TFMntTipSalCaja(QWidget* parent);
};

class TFMntFamilias : public TFMntCodigoNombre {
    Q_OBJECT
public:
    explicit TFMntFamilias(QWidget* parent);
};

class TFMntRubros : public TFMntCodigoNombre {
    Q_OBJECT
public:
    explicit TFMntRubros(QWidget* parent);
};

// Reasons for deleting order lines.
class TFMntTipoElim : public TFMntCodigoNombre {
    Q_OBJECT
public:
    explicit TFMntTipoElim(QWidget* parent);
};

// Reasons for courtesy dishes.
class TFMntTipoCortsia : public TFMntCodigoNombre {
    Q_OBJECT
public:
    explicit TFMntTipoCortsia(QWidget* parent);
};

// Delivery riders (the menu asks an administrator's password first).
class TFMntMoto : public TFMntCodigoNombre {
    Q_OBJECT
public:
    explicit TFMntMoto(QWidget* parent);
};
