#pragma once
// The program's own process on the test's desktop, driven as a person drives it: keys typed into the
// window that has the focus (xdotool, through the display's keyboard), each step after the window it
// speaks to has come up and been activated. The windows are found by their titles among the program's
// own (its process id); a message box is a window that was not there before.

#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>

namespace fimdoprograma {

class ProgramaNaTela {
public:
    // Starts the program with its folder (TOLV_HOME) on the desktop the tests run on ("offscreen": with
    // no window a person could reach).
    explicit ProgramaNaTela(const QString& casa, const QString& plataforma = QStringLiteral("xcb"));
    // A program still running at the end of a test is killed.
    ~ProgramaNaTela();
    ProgramaNaTela(const ProgramaNaTela&) = delete;
    ProgramaNaTela& operator=(const ProgramaNaTela&) = delete;

    // Waits for a window of the program with exactly that title that was not shown before, and
    // activates it; false when none comes before the program ends or within the test's patience.
    bool janela(const QString& titulo);
    // Types a text, key by key, at a person's pace, into the focused widget.
    void digitar(const QString& texto);
    // Presses keys ("Return", "Escape", "alt+4", "Tab"...), one after the other.
    void teclas(const QStringList& nomes);

    // Waits for the process to end; false when it does not.
    bool terminou();
    int codigo() const { return programa_.exitCode(); }
    QProcess::ExitStatus status() const { return programa_.exitStatus(); }
    // What the program wrote (its messages on the way out, a sanitizer's report).
    QString saida();
    bool rodando() const { return programa_.state() == QProcess::Running; }
    qint64 pid() const { return programa_.processId(); }
    // The process, for a test that waits on its signals.
    QProcess& processo() { return programa_; }

private:
    // Runs xdotool with the arguments; its standard output.
    QString xdotool(const QStringList& argumentos);

    QProcess programa_;
    QSet<QString> vistas_;
    QString saida_;
};

} // namespace fimdoprograma
