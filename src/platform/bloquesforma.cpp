/*
 * Small widget factories for forms, plus a modal folder chooser; the functions share no state and
 * none needs another to have run first. Widgets are created on the heap as children of padre,
 * which then deletes them. The button row comes back as a layout without a parent, for the caller
 * to install, and the folder dialog lives on the stack for the length of its call.
 */
#include "platform/bloquesforma.h"

#include "platform/controles.h"

#include <QFileDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

QLabel* DatoControl(QWidget* padre, const char* nombre)
{
    QLabel* l = PanelControl(padre, nombre);
    l->setMinimumHeight(22);
    return l;
}

QLineEdit* EdicionOculta(QWidget* padre, const char* nombre, int largo)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    // largo goes straight to the edit, so 0 would allow no text at all, unlike EditControl, where
    // 0 leaves the length free.
    e->setMaxLength(largo);
    e->hide();
    return e;
}

QTableView* GrillaLectura(QWidget* padre, const char* nombre, bool ultimaAncha)
{
    auto* g = new QTableView(padre);
    g->setObjectName(QString::fromLatin1(nombre));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    if (ultimaAncha)
        g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QLabel* TituloForma(QWidget* padre, const QString& texto, int aumento)
{
    auto* titulo = new QLabel(texto, padre);
    QFont f = titulo->font();
    f.setBold(true);
    // The size is relative to the font the label starts with: 9 points and the default aumento of
    // 3 give 12.
    f.setPointSize(f.pointSize() + aumento);
    titulo->setFont(f);
    return titulo;
}

QProgressBar* BarraAvance(QWidget* padre)
{
    auto* barra = new QProgressBar(padre);
    barra->setObjectName(QStringLiteral("ProgressBar1"));
    // 0 to 1 at value 0 draws an empty bar; 0 to 0 would turn it into the busy sign of
    // AnimacionEspera.
    barra->setRange(0, 1);
    barra->setValue(0);
    return barra;
}

QProgressBar* AnimacionEspera(QWidget* padre)
{
    auto* animacion = new QProgressBar(padre);
    animacion->setObjectName(QStringLiteral("Animate1"));
    animacion->setRange(0, 0);
    animacion->setTextVisible(false);
    animacion->setFixedWidth(60);
    animacion->hide();
    return animacion;
}

QHBoxLayout* FilaBotones(std::initializer_list<QPushButton*> botones, int anchoMinimo)
{
    auto* fila = new QHBoxLayout;
    // The stretch goes in first, so it takes the spare width and pushes the buttons to the right.
    fila->addStretch(1);
    for (QPushButton* b : botones) {
        if (anchoMinimo > 0)
            b->setMinimumWidth(anchoMinimo);
        fila->addWidget(b);
    }
    return fila;
}

QString EligeCarpeta(QWidget* padre, const QString& titulo, const QString& inicial)
{
    QFileDialog dialogo(padre, titulo, inicial);
    dialogo.setObjectName(QStringLiteral("DlgCarpeta"));
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOption(QFileDialog::ShowDirsOnly, true);
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    Formas::EjecutaModal(&dialogo);
    if (dialogo.result() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}
