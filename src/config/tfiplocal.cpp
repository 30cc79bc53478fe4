/*
 * Finds an address of this machine on the network and adds it as a line to a read-only box each
 * time the window is shown.
 */
#include "config/tfiplocal.h"

#include "platform/formas.h"

#include <QShowEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

QString DireccionLocal()
{
    // The interfaces' addresses as the system lists them: the first IPv4 one
    // that is not loopback, else the first such IPv6 one outside link-local.
    ifaddrs* lista = nullptr;
    // When the list cannot be read there is nothing to free, and the loopback address is the
    // answer.
    if (getifaddrs(&lista) != 0)
        return QStringLiteral("127.0.0.1");
    QString ipv6;
    QString ipv4;
    // The first IPv4 address ends the loop; an IPv6 one is only remembered, since an IPv4 address
    // may still follow.
    for (ifaddrs* i = lista; i && ipv4.isEmpty(); i = i->ifa_next) {
        // An entry may come without an address, so the pointer is tested before its family is
        // read. Interfaces that are down are passed over too.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP))
            continue;
        char texto[INET6_ADDRSTRLEN] = {};
        if (i->ifa_addr->sa_family == AF_INET) {
            const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
            if (inet_ntop(AF_INET, &a->sin_addr, texto, sizeof texto))
                ipv4 = QString::fromLatin1(texto);
        } else if (i->ifa_addr->sa_family == AF_INET6 && ipv6.isEmpty()) {
            const auto* a = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
            if (!IN6_IS_ADDR_LINKLOCAL(&a->sin6_addr) && inet_ntop(AF_INET6, &a->sin6_addr, texto, sizeof texto))
                ipv6 = QString::fromLatin1(texto);
        }
    }
    // The addresses were copied into strings, so the list can go before they are used.
    freeifaddrs(lista);
    if (!ipv4.isEmpty())
        return ipv4;
    return ipv6.isEmpty() ? QStringLiteral("127.0.0.1") : ipv6;
}

TFIPLocal::TFIPLocal(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FIPLocal"));
    setWindowTitle(QStringLiteral("FIPLocal"));
    auto* raiz = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    raiz->addWidget(Memo1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BitOk = new QPushButton(QStringLiteral("Ok"), this);
    BitOk->setObjectName(QStringLiteral("BitOk"));
    botones->addWidget(BitOk);
    raiz->addLayout(botones);
    connect(BitOk, &QPushButton::clicked, this, &QDialog::accept);
    resize(320, 200);
}

void TFIPLocal::FormActivate() { Memo1->appendPlainText(DireccionLocal()); }

void TFIPLocal::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Each time it is shown it adds its line.
    if (!e->spontaneous())
        EjecutaProtegido([this] { FormActivate(); });
}
