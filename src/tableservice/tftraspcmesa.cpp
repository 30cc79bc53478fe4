#include "tableservice/tftraspcmesa.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/teclado.h"
#include "tableservice/traspasos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tftraspcmesa_detail {

QLabel* Visor(QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = l->font();
    f.setPointSize(14);
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace tftraspcmesa_detail

TFTraspCMesa::TFTraspCMesa(QWidget* parent) : QDialog(parent)
{
    using namespace tftraspcmesa_detail;
    setObjectName(QStringLiteral("FTraspCMesa"));
    setWindowTitle(QStringLiteral("Mover el consumo de una Mesa a otra Mesa"));
    auto* raiz = new QHBoxLayout(this);

    auto* datos = new QGridLayout;
    sTSalonAct = Visor(this, "sTSalonAct");
    StMesa = Visor(this, "StMesa");
    StCmo = Visor(this, "StCmo");
    stNewMesa = Visor(this, "stNewMesa");
    CbSalon = new QComboBox(this);
    CbSalon->setObjectName(QStringLiteral("CbSalon"));
    int fila = 0;
    for (auto [texto, w] : {std::pair{"Salon actual:", static_cast<QWidget*>(sTSalonAct)},
                            std::pair{"Mesa actual:", static_cast<QWidget*>(StMesa)},
                            std::pair{"Consumo:", static_cast<QWidget*>(StCmo)},
                            std::pair{"Salon destino:", static_cast<QWidget*>(CbSalon)},
                            std::pair{"Mesa destino:", static_cast<QWidget*>(stNewMesa)}}) {
        datos->addWidget(new QLabel(QString::fromLatin1(texto), this), fila, 0);
        datos->addWidget(w, fila++, 1);
    }
    PnTraspazo = new QFrame(this);
    PnTraspazo->setObjectName(QStringLiteral("PnTraspazo"));
    PnTraspazo->setFrameShape(QFrame::Box);
    auto* traspazo = new QVBoxLayout(PnTraspazo);
    StTraspazo = new QLabel(PnTraspazo);
    StTraspazo->setObjectName(QStringLiteral("StTraspazo"));
    ProgressBar1 = new QProgressBar(PnTraspazo);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    traspazo->addWidget(StTraspazo);
    traspazo->addWidget(ProgressBar1);
    PnTraspazo->hide();
    datos->addWidget(PnTraspazo, fila++, 0, 1, 2);
    BitSalir = new QPushButton(QStringLiteral("Salir"), this);
    BitSalir->setObjectName(QStringLiteral("BitSalir"));
    BitSalir->setAutoDefault(false);
    datos->setRowStretch(fila++, 1);
    datos->addWidget(BitSalir, fila, 1);
    raiz->addLayout(datos);

    auto* calcula = new QVBoxLayout;
    EdClave = new QLineEdit(this);
    EdClave->setObjectName(QStringLiteral("EdClave"));
    EdClave->setAlignment(Qt::AlignRight);
    // Digits only; Enter starts the move.
    EdClave->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EdClave));
    calcula->addWidget(EdClave);
    const TecladoNumerico teclado = CreaTecladoNumerico(
        this, {QStringLiteral("Back"), QStringLiteral("Sup."), true, 48, 60, 14}, [this](int d) { TeclaDigito(d); });
    for (int d = 0; d <= 9; ++d)
        BitBtn[d] = teclado.digitos[d];
    BitBtnBack = teclado.back;
    BitBtnSup = teclado.sup;
    BitBtnEnter = teclado.enter;
    calcula->addWidget(teclado.panel);
    raiz->addLayout(calcula);

    AlPulsar(BitBtnBack, this, &TFTraspCMesa::BitBtnBackClick);
    AlPulsar(BitBtnSup, this, &TFTraspCMesa::BitBtnSupClick);
    AlPulsar(BitBtnEnter, this, &TFTraspCMesa::BitBtnEnterClick);
    connect(BitSalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdClave, &QLineEdit::textChanged, this, [this] { EjecutaProtegido([this] { EdClaveChange(); }); });
    connect(EdClave, &QLineEdit::returnPressed, this, [this] { EjecutaProtegido([this] { BitBtnEnterClick(); }); });
    connect(CbSalon, &QComboBox::activated, this, [this] { EjecutaProtegido([this] { CbSalonChange(); }); });

    FormCreate();
    adjustSize();
    setFixedSize(size());
}

TFTraspCMesa::~TFTraspCMesa() { DescartaTablaTrabajo(Temporal, TempFile); }

void TFTraspCMesa::FormCreate()
{
    TempFile = GeneraTabla({}, QStringLiteral("Secuencia"), DefinicionRespaldoComanda(), {}, {}, {}, PathTemporal,
                           ExtensionTabla.mid(1));
    AbreTabla(&Temporal, TempFile, PathTemporal, 0);
    TTable& pg = Dt1->TPGenerales;
    pg.Refresh();
    for (int s = 1; s <= 8; ++s)
        CbSalon->addItem(pg.FieldByName(QStringLiteral("Salon%1").arg(s)).AsString().trimmed());
    CbSalon->setCurrentIndex(std::clamp(SalonActual.toInt() - 1, 0, 7));
}

void TFTraspCMesa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFTraspCMesa::FormActivate()
{
    SalonDestino = SalonActual;
    sTSalonAct->setText(SalonActual);
    StMesa->setText(Parametro22);
    StCmo->setText(Parametro16);
    EdClave->setFocus();
}

void TFTraspCMesa::CbSalonChange() { SalonDestino = QString::number(CbSalon->currentIndex() + 1); }

void TFTraspCMesa::TeclaDigito(int digito)
{
    EdClave->setText(EdClave->text() + QString::number(digito));
    EdClave->setFocus();
}

void TFTraspCMesa::BitBtnBackClick() { EdClave->setText(BorraUltimoCaracter(EdClave->text())); }

void TFTraspCMesa::BitBtnSupClick() { EdClave->clear(); }

void TFTraspCMesa::EdClaveChange() { stNewMesa->setText(EdClave->text()); }

void TFTraspCMesa::BitBtnEnterClick()
{
    const QString tecleado = stNewMesa->text();
    const QString destino = NumeroDeMesa(tecleado);
    stNewMesa->setText(destino);
    // The destination by its number, whatever zeros its code was stored with.
    const QString codigo = UbicaMesaPorNumero(SalonDestino, tecleado);
    const bool mismaMesa = SalonDestino == SalonActual && (codigo.isEmpty() ? destino == NumeroDeMesa(StMesa->text())
                                                                             : codigo == StMesa->text().trimmed());
    if (mismaMesa) {
        Mensajes::Aviso(QStringLiteral("Mesa y Salon de destino, es igual a Mesa y Salon de origen. Verifique."));
        return;
    }
    Parametro7 = QStringLiteral("Si");
    const QString motivo = codigo.isEmpty() ? TextoMesaNoExiste(destino) : ValidaDestinoTraspaso(SalonDestino, codigo);
    if (!motivo.isEmpty()) {
        Mensajes::Aviso(motivo);
        return;
    }
    const int r = Mensajes::Muestra(QStringLiteral("Traspasa definitivamente el consumo\nde la Mesa: ") + StMesa->text() +
                                        QStringLiteral("\na la Mesa  : ") + destino +
                                        QStringLiteral("\n\nTotal consumo a traspasar...: ") + StCmo->text(),
                                    {}, Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No);
    if (r == Mensajes::Ok) {
        PnTraspazo->show();
        QString aviso;
        try {
            aviso = TraspasaMesa(SalonActual, StMesa->text(), SalonDestino, codigo, Temporal,
                                 [this](const QString& texto, int hechas, int total) {
                                     StTraspazo->setText(texto);
                                     ProgressBar1->setMaximum(std::max(total, hechas));
                                     ProgressBar1->setValue(hechas);
                                     PnTraspazo->repaint();
                                 });
        } catch (const std::exception& e) {
            PnTraspazo->hide();
            RegistraError(QStringLiteral("Traspaso de la mesa ") + StMesa->text() + QStringLiteral(" a la mesa ") +
                          destino + QStringLiteral(" no realizado: ") + QString::fromStdString(e.what()));
            throw;
        }
        PnTraspazo->hide();
        // Another station changed one of the tables since they were checked.
        if (!aviso.isEmpty())
            Mensajes::Aviso(aviso);
    }
    accept();
}
