// The opening dialog of a table (SalonActual, MesaActual): the waiter's code
// and the covers are typed on the keypad, and Enter writes the table open with
// a new closing folio. The caller reads the table's row afterwards.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>

class TFReservaMesa : public QDialog {
    Q_OBJECT
public:
    explicit TFReservaMesa(QWidget* parent);

    QFrame* PnCalcula;
    QFrame* PnTeclado;
    QLineEdit* EdClave;
    QPushButton* BitBtn0;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QPushButton* BitBtn8;
    QPushButton* BitBtn9;
    QPushButton* BitBtnSup;
    QPushButton* BitBtnBack;
    QPushButton* BitBtnEnter;
    QFrame* PnGarzon;
    QLabel* LbGarzon;
    QLabel* stGarzon;
    QLabel* StNomGarzon;
    QToolButton* sPB9;
    QFrame* PnPanelPers;
    QLabel* Label3;
    QLabel* stPersonas;
    QPushButton* btAbrirMesa;
    QPushButton* BitSalir;

    // The field the keypad writes into: "G" the waiter, "C" the covers.
    QString sFoco;
    // "1" once the opening mode started.
    QString sPinchoEn;

    void FormCreate();
    void FormActivate();
    void BtAbrirMesaClick();
    void stGarzonClick();
    void stPersonasClick();
    void BitBtn0Click() { TeclaDigito(0); }
    void BitBtn1Click() { TeclaDigito(1); }
    void BitBtn2Click() { TeclaDigito(2); }
    void BitBtn3Click() { TeclaDigito(3); }
    void BitBtn4Click() { TeclaDigito(4); }
    void BitBtn5Click() { TeclaDigito(5); }
    void BitBtn6Click() { TeclaDigito(6); }
    void BitBtn7Click() { TeclaDigito(7); }
    void BitBtn8Click() { TeclaDigito(8); }
    void BitBtn9Click() { TeclaDigito(9); }
    void BitBtnSupClick();
    void BitBtnBackClick();
    void EdClaveChange();
    void EdClaveKeyPress();
    void BitBtnEnterClick();
    bool ValidaGarzon();
    void EvaluaEnter();
    void sPB9Click();
    void BitSalirClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void TeclaDigito(int digito);
    void SeleccionaCampo(const QString& foco);
    bool activada_ = false;
    bool seleccionando_ = false;
};
