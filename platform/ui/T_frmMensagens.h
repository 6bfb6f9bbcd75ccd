#pragma once
// The one message box of the system: a text under a black title strip with the icon of its kind,
// one to three buttons, a beep when shown; returns whether the operator confirmed.

#include <QDialog>
#include <algorithm>
#include <initializer_list>
#include <vector>

class QLabel;
class QPushButton;
class QFrame;

enum TMyButtons { mbSim, mbNao, mbOk };

class T_frmMensagens : public QDialog {
    Q_OBJECT
public:
    // Shows the box modally (through the modal hook) and returns true for "&OK" and "&Sim". The buttons
    // are placed from the right in the order given, except that "&Não" always stands at the right of
    // "&Sim"; Enter answers "&Sim" (or "&OK"), Esc answers "&Não".
    static bool Mensagem(const QString& Texto, QChar Tipo, std::initializer_list<TMyButtons> Botoes);
    static bool Mensagem(const QString& Texto, QChar Tipo, const std::vector<TMyButtons>& Botoes);
    // A question whose "&Sim" cannot be undone (a logoff that restarts the program): "&Não" is the
    // default button, so an Enter pressed out of habit answers "&Não".
    static bool PerguntaNaoPadrao(const QString& Texto);
    // The two boxes most screens show: a question with "&Sim" and "&Não" (true for "&Sim"), and a
    // notice of kind 'I' with "&OK".
    static bool Pergunta(const QString& Texto) { return Mensagem(Texto, u'Q', {mbSim, mbNao}); }
    static void Informacao(const QString& Texto) { Mensagem(Texto, u'I', {mbOk}); }

    // The fixed product title: caption of every box and first text of its strip.
    static QString glb_nomeProduto() { return QStringLiteral(" TOLV.net "); }
    // Title text of a kind letter (the product title for letters outside the table).
    static QString tituloDoTipo(QChar tipo);
    // Name of the icon of a kind letter: imgCuidado, imgDeletar, imgErro, imgInformacao, imgQuestao.
    static QString iconeDoTipo(QChar tipo);

    // What tests read of a box; texto() is the text as passed, line breaks included.
    QString texto() const { return texto_; }
    QString titulo() const;
    QChar tipo() const { return tipo_; }
    QString icone() const { return icone_; }
    // The buttons as the caller passed them.
    std::vector<TMyButtons> botoes() const { return botoes_; }
    // Horizontal place of a button in the strip (258, 178, 97), -1 when hidden.
    int posicaoBotao(TMyButtons b) const;
    QPushButton* botao(TMyButtons b) const;

    // The button Enter presses: "&Sim" or "&OK" unless the caller chose "&Não".
    TMyButtons padrao() const { return padrao_; }

    // The dialog's own keyboard rules: Enter presses the default button, Esc the cancel one (only
    // when "&Não" is shown); tests press them with these.
    void pressEnter();
    void pressEscape();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    T_frmMensagens(const QString& texto, QChar tipo, const std::vector<TMyButtons>& botoes, bool naoPadrao = false);
    static bool mostrar(T_frmMensagens& box);
    bool temBotao(TMyButtons b) const { return std::find(botoes_.begin(), botoes_.end(), b) != botoes_.end(); }

    QFrame* pnlTopo;
    QLabel* lblTitulo;
    QLabel* lblMensagem;
    QLabel* imgIcone;
    QFrame* pnlBotoes;
    QPushButton* btnSim;
    QPushButton* BtnNao;
    QPushButton* BtnOK;
    QString texto_;
    QChar tipo_;
    QString icone_;
    std::vector<TMyButtons> botoes_;
    TMyButtons padrao_ = mbOk;
};
