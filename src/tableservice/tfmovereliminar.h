// "Seleccion de procedimiento": after the "A:J" password, whether a saved
// line is to be deleted or moved to another table.
//
// In: PerfilUsuario (a cashier is not offered "Eliminar"), SalonActual,
// MesaActual. Out: OpcionEliminar "1" delete, "0" move (also when the window
// is closed); one LOGERROR.TXT entry for the choice.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFMoverEliminar : public QDialog {
    Q_OBJECT
public:
    explicit TFMoverEliminar(QWidget* parent);

    QPushButton* BitEliminar;
    QPushButton* BitMover;

    void BitEliminarClick();
    void BitMoverClick();
};
