// The editor of the print layouts of pre-printed documents (table Formatos):
// for each document kind the row, column and length of every item the document
// printers place on the form, and the four closing comments of the dispatch
// tickets. One tab per document; the controls below the tabs are shared and
// show the layout of the tab chosen. Leaving a tab and "A&ceptar" rewrite that
// document's rows (all of them deleted, the active items inserted) together
// with the three print options of PGenerales, in one transaction, so a failure
// leaves the old layout whole. "&Plantilla" prints a ruler page on the
// invoice printer to measure a form.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QVector>

class QTabBar;

class TFDefineFormatos : public QDialog {
    Q_OBJECT
public:
    explicit TFDefineFormatos(QWidget* parent);

    // One item of a layout: its boxes (null where the item has none).
    struct Item {
        QString tipoCol;   // "CM", "GM", "DM", "PM", "FM"
        int secuencia = 0;
        QLabel* etiqueta = nullptr;
        QLineEdit* fila = nullptr;
        QLineEdit* columna = nullptr;
        QLineEdit* largo = nullptr;
        QCheckBox* activo = nullptr;
    };

    QTabBar* TabFormatos;
    QGroupBox* GbCabecera;     // "Cabecera"
    QGroupBox* GbDetalle;      // "Detalle"
    QGroupBox* GbPie;          // "Pie de Pagina"
    QGroupBox* GbComentarios;  // "Descripcion/Comentario": the FM lines
    QGroupBox* GbVales;        // the dispatch-ticket comments
    QLineEdit* EdComent1;
    QLineEdit* EdComent2;
    QLineEdit* EdComent3;
    QLineEdit* EdComent4;
    QGroupBox* GbBoleta;       // "Seleccione el tipo de boleta que utilizara con el sistema"
    QRadioButton* RbBolSinFormato;
    QRadioButton* RbBolConFormato;
    QCheckBox* ChDetalleClte;
    QRadioButton* RbNormal;      // "Normal ( 80 Col. )"
    QRadioButton* RbComprimida;  // "Comprimida ( 132 Col. )"
    QPushButton* BitPlantilla;   // "&Plantilla"
    QPushButton* BitAcepta;      // "A&ceptar"
    QPushButton* BitAbandona;    // "A&bandona"

    // The document code of each tab, in tab order.
    static QStringList Codigos();
    QString DocumentoActual() const { return documento_; }

    // The item of a section and number; nullptr when there is none.
    Item* BuscaItem(const QString& tipoCol, int secuencia);

    void FormActivate();
    void CargaFormato(const QString& codigo);
    void GrabaFormato(const QString& codigo);
    void TabFormatosChange(int indice);
    void FilaInicioExit();
    void BitAceptaClick();
    void BitPlantillaClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CreaItems();
    void MuestraDocumento(const QString& codigo);

    QVector<Item> items_;
    QString documento_ = QStringLiteral("FAC");
    int pestana_ = 0;
    bool activada_ = false;
};
