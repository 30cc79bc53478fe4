// Transfers between stock rooms ("Traspaso entre bodegas"): articles moved
// from one room to another under a numbered folio. The lines are typed into a
// work table; "Traspasar" records them in one transaction: the folio taken
// from PGenerales.NotaVent inside it (the one on screen is only a preview, so
// two stations transferring at once both go through, under folios of their
// own), the TraspBodega lines, the destination raised and the origin lowered
// by the same quantity in sale units (purchase units by the article's factor)
// and one kardex exit per line.
// A room other than 0 gives only what it holds: a line for more, or for an
// article the room lacks, is refused before anything is written.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <memory>

class TablaTrabajo;

class TFMntTraspBodega : public QDialog {
    Q_OBJECT
public:
    explicit TFMntTraspBodega(QWidget* parent);
    ~TFMntTraspBodega() override;

    QLineEdit* EdFolio;
    QLineEdit* EdFecha;
    QLineEdit* EdOrigen;
    QToolButton* SpOrigen;
    QLabel* StOrigen;
    QLineEdit* EdDestino;
    QToolButton* SpDestino;
    QLabel* StDestino;
    QLineEdit* EdNota;
    QLineEdit* EdConcepto;
    QToolButton* SpConcepto;
    QLabel* StConcepto;
    QTableView* DBGrid1;   // the lines
    QTableView* DBGrid2;   // the folios recorded
    QPushButton* BitElimina;
    QPushButton* BitAbandona;
    QPushButton* BitTraspasa;
    QPushButton* BitImprime;
    QLabel* PnActualiza;
    QTimer* Timer1;
    ModeloTabla* ModeloLineas = nullptr;
    ModeloTabla* ModeloFolios = nullptr;

    TTable& Temporal();
    TTable& TempCabe();

    void FormActivate();
    void Timer1Timer();
    // Enter in a room code: its name, or the warning and an empty code.
    bool ValidaBodega(bool origen);
    void SpOrigenClick();
    void SpDestinoClick();
    void SpConceptoClick();
    // A new empty line at the end (none when the last one has no code yet).
    void AgregaLinea();
    // Loads the current line with an article (by code, else by reference);
    // desdeAyuda: the code came from the lookup, where nothing chosen is an
    // unknown article.
    void CargaArticulo(const QString& codigo, bool desdeAyuda = false);
    // The quantity of the current line, in purchase units.
    void FijaCantidad(const QString& texto);
    void TeclaF1();
    // Removes the current line.
    void BitEliminaClick();
    // Esc in the grid: every entered line goes, after the confirmation.
    void AbandonaLineas();
    void BitTraspasaClick();
    void BitImprimeClick();
    // The folio list: one row per folio of TraspBodega.
    void CargaTemporal();

    // An edit committed in the lines grid (column of the model).
    void EditaCelda(int fila, int columna, const QString& texto);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    // The transaction of a transfer; false when it stopped (message shown).
    bool Traspasa();
    bool ExigeCabecera();
    void AgregaFolioLista(const QString& folio, const QDate& fecha, const QString& origen, const QString& destino);

    bool activada_ = false;
    int secuencia_ = 0;
    std::unique_ptr<TablaTrabajo> temporal_;
    std::unique_ptr<TablaTrabajo> tempCabe_;
};
