#pragma once
// The form letters ("Mala Direta"): one letter per customer of the customer list's filter, from a
// letter template: birthday and invitation letters for any filter but the delinquents one, collection
// letters (with the statement of open instalments and the protocol) only for the delinquents filter;
// on the text printer or in high quality. Collection letters refresh the branch's interest before the
// statement and advance the letter counters of the customers who got one.
//
// The customer list fills `filtro`, `quantidade` and `origem`, shows the window modally and, when
// `filtroConsumido` comes back true, forgets its filter (the list must be filtered again).

#include "customers/Filtros.h"
#include "platform/ui/Form.h"

#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class T_frmMala : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmMala(QWidget* parent = nullptr);

    // From the customer list.
    std::optional<clientes::FiltroClientes> filtro; // the list's filter (empty: none)
    int quantidade = 0;                             // customers the list shows
    QString origem;                                 // the list's branch choice as shown
    bool filtroConsumido = false;                   // the letters used the filter up

    QString TipoMala; // "aniversariantes", "inadimplentes", "todos", "novos", "alterados"
    QString dataRodape;
    QString mensagem;

    QButtonGroup* rdTipo;
    QRadioButton *rdAniversario, *rdCobranca;
    QComboBox* cboModelo;
    QCheckBox *chkLaser, *chkRemetente, *chkDestinatario, *chkExtrato, *chkProtocolo, *chkFonteExtra, *chkUsaEndCob;
    QPushButton* btImprimir; // "Imprimir cartas"
    QPushButton* btCriar;    // "&Criar Cartas..."
    QPushButton* btFechar;   // "&Fechar"
    QPushButton* SpeedButton3;
    QLabel* Image1;
    QPlainTextEdit *memotexto, *memorodape;
    QFrame* pnlAguarde;
    QProgressBar* Gauge1;
    QLabel* lblStatus;

    // Sets the type of the list's filter; the delinquents filter fixes the kind on "Cobrança".
    void definirTipo(const QString& tipoFiltro);

    void rdTipoClick();
    void cboModeloEnter();
    void cboModeloSelect();
    void chkLaserClick();
    void chkExtratoClick();
    void btImprimirClick();
    void btCriarClick();
    void SpeedButton3Click();

    static QString caminhoLogo();

protected:
    void primeiraExibicao() override;

private:
    void imprimir(bool cobranca);
    qint64 modeloEscolhido_ = 0;
};
