// A fiscal printer for tests: a pseudo-terminal on the port COM2 that reads
// the frames 87 ... 88 and answers each with the next queued reply.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// A fiscal printer on a pseudo-terminal (port COM2): it reads the frames
// 87 ... 88 and answers each with the next queued reply, sent in the pieces
// given; with nothing queued it stays silent.
class ImpresoraFiscalFalsa {
public:
    ImpresoraFiscalFalsa()
    {
        char nombre[256] = {};
        if (::openpty(&maestro_, &esclavo_, nombre, nullptr, nullptr) != 0)
            return;
        termios t{};
        ::tcgetattr(esclavo_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(esclavo_, TCSANOW, &t);
        qputenv("TARVION_COM2", nombre);
        hilo_ = std::thread([this] { Atiende(); });
    }
    ~ImpresoraFiscalFalsa()
    {
        fin_ = true;
        if (hilo_.joinable())
            hilo_.join();
        qunsetenv("TARVION_COM2");
        if (maestro_ >= 0)
            ::close(maestro_);
        if (esclavo_ >= 0)
            ::close(esclavo_);
    }

    bool Valida() const { return maestro_ >= 0; }

    // The next reply, in pieces written one after the other.
    void Responde(std::initializer_list<QByteArray> pedazos)
    {
        std::lock_guard<std::mutex> l(m_);
        respuestas_.emplace_back(pedazos);
    }
    void Responde(const QByteArray& respuesta) { Responde({respuesta}); }

    // Every byte received, and the commands of the whole frames.
    QByteArray Recibido()
    {
        std::lock_guard<std::mutex> l(m_);
        return recibido_;
    }
    QStringList Comandos()
    {
        std::lock_guard<std::mutex> l(m_);
        return comandos_;
    }

private:
    void Atiende()
    {
        QByteArray marco;
        char buf[256];
        while (!fin_) {
            pollfd p{maestro_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t n = ::read(maestro_, buf, sizeof buf);
            if (n <= 0)
                continue;
            std::vector<QByteArray> respuesta;
            {
                std::lock_guard<std::mutex> l(m_);
                recibido_.append(buf, n);
                for (ssize_t i = 0; i < n; ++i) {
                    const char c = buf[i];
                    if (c == '\x87') {
                        marco.clear();
                    } else if (c == '\x88') {
                        comandos_ << QString::fromLatin1(marco);
                        if (!respuestas_.empty()) {
                            respuesta = respuestas_.front();
                            respuestas_.pop_front();
                        }
                    } else {
                        marco.append(c);
                    }
                }
            }
            for (const QByteArray& pedazo : respuesta) {
                (void)!::write(maestro_, pedazo.constData(), size_t(pedazo.size()));
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            }
        }
    }

    int maestro_ = -1;
    int esclavo_ = -1;
    std::thread hilo_;
    std::atomic<bool> fin_{false};
    std::mutex m_;
    std::deque<std::vector<QByteArray>> respuestas_;
    QByteArray recibido_;
    QStringList comandos_;
};
