#include "core/tfnotasimportantes.h"

#include "core/tablas.h"
#include "core/globales.h"
#include "platform/database.h"
#include "platform/formas.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The note keeps its lines separated by CR LF, as it always did.
QString TextoGuardado(const QString& memo) { return QString(memo).replace(u'\n', QStringLiteral("\r\n")); }
QString TextoMostrado(const QString& guardado) { return QString(guardado).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace

TFNotasImportantes::TFNotasImportantes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FNotasImportantes"));
    setWindowTitle(QStringLiteral("Post-It: Recordatorio"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setToolTip(QStringLiteral("Escriba aqui, sus recordatorios importantes"));
    Memo1->setPlaceholderText(Memo1->toolTip());
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
    Memo1->setPalette(p);
    raiz->addWidget(Memo1);
    resize(420, 320);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TFNotasImportantes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFNotasImportantes::FormActivate()
{
    AbreTabla(&TComentar, {}, PathDatos, 0);
    TComentar.First();
    Memo1->setPlainText(TextoMostrado(TComentar.FieldByName(QStringLiteral("Comentario")).AsString()));
    TComentar.Close();
    leida_ = true;
}

void TFNotasImportantes::FormClose()
{
    // A note that could not be read was never shown: writing the memo back
    // would replace it with what the pad did not know.
    if (!leida_)
        return;
    AbreTabla(&TComentar, {}, PathDatos, 0);
    // One row holds the note: the first is rewritten and any other removed (two
    // stations may have created one each), so what is written is what the
    // next opening shows.
    TransaccionDatos t(PathDatos);
    TComentar.First();
    if (TComentar.Eof()) {
        TComentar.Insert();
    } else {
        while (TComentar.RecordCount() > 1) {
            TComentar.Last();
            TComentar.Delete();
        }
        TComentar.First();
        TComentar.Edit();
    }
    TComentar.FieldByName(QStringLiteral("Comentario")) = TextoGuardado(Memo1->toPlainText());
    TComentar.Post();
    t.Confirma();
    TComentar.Close();
}

void TFNotasImportantes::done(int resultado)
{
    EjecutaProtegido([this] {
        try {
            FormClose();
        } catch (...) {
            TComentar.Close();
            throw;
        }
    });
    QDialog::done(resultado);
}
