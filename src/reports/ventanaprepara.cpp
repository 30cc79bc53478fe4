/*
 * Fills a caller's dialog with a waiting line and a progress bar, both owned by the dialog, and
 * withdraws a departing work table from DataSetInforme.
 */
#include "reports/ventanaprepara.h"

#include "core/globales.h"
#include "reports/tablatrabajo.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

void ArmaVentanaPrepara(QDialog* ventana, QLabel*& st1, QProgressBar*& barra)
{
    // Changing the flags hides a visible window, so this belongs before the dialog is shown.
    ventana->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    auto* raiz = new QVBoxLayout(ventana);
    st1 = new QLabel(QStringLiteral("Preparando datos para imprimir. Espere . . ."), ventana);
    st1->setObjectName(QStringLiteral("St1"));
    QFont f = st1->font();
    f.setBold(true);
    st1->setFont(f);
    raiz->addWidget(st1);
    barra = new QProgressBar(ventana);
    barra->setObjectName(QStringLiteral("ProgressBar1"));
    raiz->addWidget(barra);
    ventana->resize(360, 90);
    ventana->setFixedSize(ventana->size());
}

void SueltaTablaPrepara(const TablaTrabajo* tabla)
{
    // Only a pointer to this very table is cleared; one set since by another preparer stays.
    if (tabla && DataSetInforme == &tabla->tabla)
        DataSetInforme = nullptr;
}
