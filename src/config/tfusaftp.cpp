/*
 * Shows and stores one yes/no option of the parameters row, kept as the text "1" or "0".
 * UsaFtpInstalacion reads it from the table and TextoUsaFtp gives the text to write, so the dialog
 * loads through the first and saves through the second.
 */
#include "config/tfusaftp.h"

#include "config/parametros.h"
#include "core/datos.h"
#include "platform/formas.h"
#include "platform/table.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Rereads the table on each call, and leaves it on its first row. With no row, or with any text
// other than "1" once trimmed, the answer is false; " 1 " counts as true.
bool UsaFtpInstalacion()
{
    TTable& p = Dt1->TPGenerales;
    p.Refresh();
    p.First();
    return !p.IsEmpty() && p.FieldByName(QStringLiteral("UsaFtp")).AsString().trimmed() == QLatin1String("1");
}

QString TextoUsaFtp(bool marcado) { return marcado ? QStringLiteral("1") : QStringLiteral("0"); }

TFUsaFTP::TFUsaFTP(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FUsaFTP"));
    setWindowTitle(QStringLiteral("Comunicacion FTP"));
    auto* raiz = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Parametros de comunicacion"), this);
    auto* gv = new QVBoxLayout(grupo);
    ChUsaFtp = new QCheckBox(QStringLiteral("Usa Coneccion via FTP"), grupo);
    ChUsaFtp->setObjectName(QStringLiteral("ChUsaFtp"));
    gv->addWidget(ChUsaFtp);
    raiz->addWidget(grupo);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BitAcepta = new QPushButton(QStringLiteral("Aceptar"), this);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    botones->addWidget(BitAcepta);
    raiz->addLayout(botones);
    AlPulsar(BitAcepta, this, &TFUsaFTP::BitAceptaClick);
    resize(300, 130);
    setFixedSize(size());
}

void TFUsaFTP::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFUsaFTP::FormActivate() { ChUsaFtp->setChecked(UsaFtpInstalacion()); }

void TFUsaFTP::BitAceptaClick()
{
    const QString valor = TextoUsaFtp(ChUsaFtp->isChecked());
    // The save comes before accept(), so if it throws the dialog is not accepted. The refresh then
    // brings the stored value into the shared table.
    GrabaParametrosGenerales([&valor](TTable& f) { f.FieldByName(QStringLiteral("UsaFtp")) = valor; });
    Dt1->TPGenerales.Refresh();
    accept();
}
