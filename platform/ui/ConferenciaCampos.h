#pragma once
// The checks of a window's fields, run however the operator leaves a field: Tab, Shift+Tab, Enter, a
// click into another field or on a button. A check runs when the focus leaves its field for another
// control of the window, and again from conferirCampos, in the order given, before an OK writes
// anything. A check answers false after telling the operator and giving the focus back to the field
// to mend; it writes nothing that a second run would write again.
//
//   conferencias = new ui::ConferenciaCampos(this);
//   conferencias->conferirAoSair(txtparcelas, [this] { return txtparcelasExit(); });
//   conferencias->semConferenciaPara(btCancelar);
//   ... in OK: if (!conferencias->conferirCampos({txtvencimento, txtparcelas})) return;

#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QWidget;

namespace ui {

class ConferenciaCampos : public QObject {
public:
    using Conferencia = std::function<bool()>;
    // `janela`: the window whose fields are checked (also the owner).
    explicit ConferenciaCampos(QWidget* janela);

    void conferirAoSair(QWidget* campo, Conferencia conferencia);
    // Leaving a field for this control (a panel's Cancel) by a click or by the screen's own move runs no
    // check; Tab landing on it still does. A button whose caption says the operator is leaving
    // ("Cancelar", "Cancela", "Sair", "Fechar", whatever its '&') is such a control without being named.
    void semConferenciaPara(QWidget* destino);
    // Whether the control is a button that leaves (cancels, closes): the captions above.
    static bool botaoDeSaida(const QWidget* destino);
    // While this answers false no check runs (a window recording or closing).
    void ativaQuando(std::function<bool()> ativa) { ativa_ = std::move(ativa); }
    // The checks of the fields in order: false at the first that fails, which keeps the focus. A field
    // whose check has just failed on leaving, unchanged since and still focused, fails again without
    // telling the operator twice (the click on OK that took the focus from it).
    bool conferirCampos(std::initializer_list<QWidget*> campos);
    // A release granted for what a field holds: the same text needs no second release (the check runs
    // on leaving and again on OK); any other text asks again.
    //
    // A click on a button that leaves a field whose check shows a window (a message, a release): the
    // window takes the mouse's release, so the button would not be clicked. When the check passes, the
    // click the operator made is completed once the press is over (OK after a granted release records
    // at once, not at a second click).
    void guardarLiberacao(QWidget* campo, const QString& direito);
    bool liberacaoGuardada(QWidget* campo, const QString& direito) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool conferir(QWidget* campo, bool aoSair);

    QWidget* janela_;
    QHash<QWidget*, Conferencia> conferencias_;
    QSet<QWidget*> semConferencia_;
    QHash<QPair<QWidget*, QString>, QString> liberacoes_; // (field, right) -> the text released
    std::function<bool()> ativa_;
    bool conferindo_ = false;
    QPointer<QWidget> ultimaFalha_;
    QString textoUltimaFalha_;
};

} // namespace ui
