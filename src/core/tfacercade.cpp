/*
 * Builds a small dialog of centred labels above one Ok button. The constructor leaves the version,
 * date and ID labels empty; every show event runs FormActivate, which fills them, and Ok closes
 * the dialog as accepted.
 */
#include "core/tfacercade.h"

#include "core/globales.h"
#include "platform/formas.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFAcercaDe::TFAcercaDe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FAcercaDe"));
    setWindowTitle(QStringLiteral("Acerca de . . ."));
    auto* raiz = new QVBoxLayout(this);
    // Labels stack downwards in call order. puntos is added to the label's own font size, so 14 on
    // a 9-point font gives 23 and the proportions follow the platform's font.
    const auto texto = [this, raiz](const char* nombre, const QString& t, int puntos, bool negrita) {
        auto* l = new QLabel(t, this);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPointSize(f.pointSize() + puntos);
        f.setBold(negrita);
        l->setFont(f);
        raiz->addWidget(l);
        return l;
    };
    StNombre = texto("StNombre", QStringLiteral("Tarvion"), 14, true);
    StDescripcion = texto("StDescripcion", QStringLiteral("Sistema de Gestion para Restaurantes"), 2, false);
    StVersion = texto("StVersion", {}, 0, true);
    StUpDate = texto("StUpDate", {}, 0, false);
    stID = texto("stID", {}, -1, false);
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    raiz->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    AlPulsar(BitBtn1, this, &TFAcercaDe::BitBtn1Click);
    resize(360, 260);
    setFixedSize(size());
}

// The base class handles the event first; the texts are then set again on each show.
void TFAcercaDe::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormActivate();
}

void TFAcercaDe::FormActivate()
{
    StVersion->setText(QStringLiteral("Version: ") + VersionSistema);
    StUpDate->setText(FechaVersion);
    stID->setText(QStringLiteral("ID"));
}

void TFAcercaDe::BitBtn1Click() { accept(); }
