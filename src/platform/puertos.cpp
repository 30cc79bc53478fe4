/*
 * Turns port names into paths and sends bytes to them under one shared time limit. Both ways of
 * writing start from RutaPuerto: AbreArchivoPuerto wraps a non-blocking descriptor in a QFile, and
 * AbrePuertoSerie sets up a QSerialPort. The EscribeTodo overload for each expects its destination
 * to be open already and returns false when it is not. Failures come back as false, with no detail
 * of the cause.
 */
#include "platform/puertos.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSerialPort>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// Atomic, so one thread may change the limit while another writes. A write reads it once as it
// starts, so a change counts from the next write on.
std::atomic<int> limiteEscritura{5000};

// "COM3" -> 3; 0 when the name is not the prefix followed by a number.
int NumeroPuerto(const QString& puerto, QLatin1String prefijo)
{
    // Digits alone, so a sign or a space after the prefix gives 0. A number too large for int also
    // gives 0, since toInt fails on it.
    static const QRegularExpression numero(QStringLiteral("^[0-9]+$"));
    if (!puerto.startsWith(prefijo))
        return 0;
    const QString resto = puerto.mid(prefijo.size());
    return numero.match(resto).hasMatch() ? resto.toInt() : 0;
}

QString RutaDispositivo(QLatin1String prefijo, int n, const QString& base)
{
    const QString variable = QStringLiteral("TARVION_") + prefijo + QString::number(n);
    const QString propia = qEnvironmentVariable(variable.toLatin1().constData());
    // A variable set to an empty text counts as unset. Device numbers start at 0 and port numbers
    // at 1, so "LPT2" falls back to /dev/usb/lp1.
    return propia.isEmpty() ? base + QString::number(n - 1) : propia;
}

// While it lives, SIGPIPE is held back in this thread and one raised meanwhile
// is dropped: a pipe whose reader went away then only fails the write instead
// of ending the program.
class SigpipeRetenido {
public:
    SigpipeRetenido()
    {
        sigemptyset(&sigpipe_);
        sigaddset(&sigpipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &sigpipe_, &anterior_);
    }
    ~SigpipeRetenido()
    {
        sigset_t pendientes;
        // The pending signal has to be taken before the old mask returns, or it would be delivered
        // at that moment. The zero timeout keeps sigtimedwait from waiting.
        if (sigpending(&pendientes) == 0 && sigismember(&pendientes, SIGPIPE)) {
            const timespec sinEspera{};
            sigtimedwait(&sigpipe_, nullptr, &sinEspera);
        }
        pthread_sigmask(SIG_SETMASK, &anterior_, nullptr);
    }
    SigpipeRetenido(const SigpipeRetenido&) = delete;
    SigpipeRetenido& operator=(const SigpipeRetenido&) = delete;

private:
    sigset_t sigpipe_, anterior_;
};

}  // namespace

bool EsPuertoSerie(const QString& puerto)
{
    return puerto.left(3) == QLatin1String("COM");
}

QString RutaPuerto(const QString& puerto)
{
    if (const int n = NumeroPuerto(puerto, QLatin1String("COM")); n > 0)
        return RutaDispositivo(QLatin1String("COM"), n, QStringLiteral("/dev/ttyS"));
    if (const int n = NumeroPuerto(puerto, QLatin1String("LPT")); n > 0)
        return RutaDispositivo(QLatin1String("LPT"), n, QStringLiteral("/dev/usb/lp"));
    // Names without a positive number end here too: "COM0" is read as a relative path.
    return QString(puerto).replace(u'\\', u'/');
}

int LimiteEscritura()
{
    return limiteEscritura;
}

void FijaLimiteEscritura(int milisegundos)
{
    limiteEscritura = milisegundos;
}

bool AbreArchivoPuerto(QFile& archivo, const QString& puerto)
{
    archivo.close();
    const QString ruta = RutaPuerto(puerto);
    if (ruta.isEmpty())
        return false;
    // A missing printer device must fail, not turn into a file of that name;
    // O_NONBLOCK also keeps the open itself from waiting on a device. O_TRUNC
    // empties a port that stands for a regular file and leaves devices alone.
    int banderas = O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_TRUNC;
    if (NumeroPuerto(puerto, QLatin1String("LPT")) == 0)
        banderas |= O_CREAT;
    const int fd = ::open(QFile::encodeName(ruta).constData(), banderas, 0666);
    if (fd < 0)
        return false;
    // The QFile owns the descriptor only once open succeeds; until then it must be closed by hand.
    // Unbuffered, because EscribeTodo writes to the descriptor directly.
    if (!archivo.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool EscribeTodo(QFile& archivo, const QByteArray& bytes)
{
    const int fd = archivo.isOpen() ? archivo.handle() : -1;
    if (fd < 0)
        return false;
    const SigpipeRetenido sinSigpipe;
    // One deadline for the whole call, not for each piece: with 5000 ms and 3000 already spent,
    // the next poll waits at most 2000.
    const QDeadlineTimer limite(LimiteEscritura());
    qsizetype hecho = 0;
    while (hecho < bytes.size()) {
        // A device that keeps saying "ready" but takes nothing still times out.
        if (limite.hasExpired())
            return false;
        // A write may take only part of the bytes; hecho marks where the next one resumes.
        const ssize_t n = ::write(fd, bytes.constData() + hecho, size_t(bytes.size() - hecho));
        if (n > 0) {
            hecho += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        // Reached when the device is full or took zero bytes. An interrupted poll goes round
        // again, still under the same deadline.
        pollfd espera{fd, POLLOUT, 0};
        const int r = ::poll(&espera, 1, int(limite.remainingTime()));
        if (r == 0)
            return false;
        if (r < 0 && errno != EINTR)
            return false;
        if (r > 0 && (espera.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return false;
    }
    return true;
}

bool AbrePuertoSerie(QSerialPort& puerto, const QString& nombre, qint32 baudios)
{
    if (puerto.isOpen())
        puerto.close();
    puerto.setPortName(RutaPuerto(nombre));
    puerto.setBaudRate(baudios);
    puerto.setDataBits(QSerialPort::Data8);
    puerto.setParity(QSerialPort::NoParity);
    puerto.setStopBits(QSerialPort::OneStop);
    puerto.setFlowControl(QSerialPort::NoFlowControl);
    return puerto.open(QIODevice::ReadWrite);
}

bool EscribeTodo(QSerialPort& puerto, const QByteArray& bytes)
{
    // write only queues the bytes here; the loop below sends them out.
    if (!puerto.isOpen() || puerto.write(bytes) != bytes.size()) {
        if (puerto.isOpen())
            puerto.clear(QSerialPort::Output);
        return false;
    }
    const QDeadlineTimer limite(LimiteEscritura());
    while (puerto.bytesToWrite() > 0) {
        // waitForBytesWritten can return after a part has gone, hence the loop on bytesToWrite.
        if (limite.hasExpired() || !puerto.waitForBytesWritten(int(limite.remainingTime()))) {
            puerto.clear(QSerialPort::Output);
            return false;
        }
    }
    return true;
}
