#pragma once
// The customer record ("Clientes"): eight pages of boxes, opened by the customer list to register a
// new customer ("&Confirmar"), to change one ("&Gravar") or to look at one ("&Gravar" disabled). The
// checks run as the operator types (key filters), when he leaves a box (field checks: a message, the
// focus back, the decision left to him) and when he saves (four checks that can refuse the save). The
// lists of the boxes are read again each time a box is entered; the "+" buttons open the registers
// behind them. A photo chosen from a file is stored with the save.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;

class T_FrmCadClientes : public ui::Form {
    Q_OBJECT
public:
    enum class Modo { Novo, Alterar, Visualizar };
    T_FrmCadClientes(Modo modo, QWidget* parent = nullptr);
    Modo modo() const { return modo_; }

    // Change and view: the boxes from the stored row, the consultations shown on page 7, and the
    // stored CPF and CNPJ the checks compare with.
    void preencher(const DataSet& cliente, const DataSet& consultas, const QString& cpfGuardado,
                   const QString& cnpjGuardado);

    // State of the form.
    QString mensagem;
    QString caminhoImg;
    qint64 codcli = 0;

    // Side panel and title strip.
    QPushButton* Cancelar;     // "Cance&lar"
    QPushButton* btImprimir;   // "Im&primir" (later)
    QPushButton* BitAlterar;   // "&Gravar"
    QPushButton* BitConfirmar; // "&Confirmar"
    QLabel* lblProcesso;
    // After "Deseja cadastrar outro cliente ?" "Sim": what the new customer keeps of the last one.
    QLabel* lblMantidos;
    QLabel* lbloperador;
    QLabel* txtDataCad;
    QLabel* lampVerde;
    QLabel* lampVermelho;
    QTabWidget* PageControl1;

    // Page 1.
    QLineEdit *TxtNome, *TxtApelido, *TxtConjuge, *TxtEndereco, *txtnumero, *TxtCep, *TxtBairro;
    QComboBox *txtCidade, *TxtEstado, *cboTipoEndereco, *cboTipoBairro, *cbotipo, *cbocivil, *cboTipoResidencia;
    QLineEdit *TxtTel1, *TxtTel2, *TxtCel, *TxtFax, *Txtemail, *txtSite, *MaskCpf, *MaskCnpj, *TxtIns, *TxtIden;
    QLineEdit *txtNasc, *TxtPai, *TxtMae, *txtSexo, *txtValorAluguel, *txtproprietario;
    QLabel* lblsexo;
    QPlainTextEdit* MemObs;
    QToolButton *SpeedButton7, *btEnviaEmail, *btVisitaSite;
    // Page 2.
    QLineEdit *TxtEnd2, *TxtCep2, *Txtbai2, *TxtCid2, *TxtTrab, *TxtTrabEnd, *TxtCepTrab, *TxtBaiTra, *TxtTraCid;
    QComboBox *ComboEst2, *ComboEstTrab, *txtprofis, *cbotempotrabalho, *txtprofconj, *TxtEstConj;
    QLineEdit *txtSalario, *TxtTelTrab, *txtCNPJTrab, *TxttrabConj, *MaskCpfConj, *TxtIdenConj, *TxtNascConj;
    QLineEdit *TxtEndConj, *TxtCepConj, *TxtBaiConj, *TxtCidConj, *txtSalConj, *TxtTelConj;
    QWidget* grpConjuge;
    QToolButton *SpeedButton4, *SpeedButton6;
    QLabel* imgFoto;
    QPushButton *btCarregaImg, *SpeedButton9;
    // Page 3.
    QLineEdit *TxtAval, *TxtTrabAval, *MaskCpfAval, *TxtIdenAval, *txtNascAval, *TxtEndAval, *TxtCepaval;
    QLineEdit *TxtBaiAval, *TxtCidAval, *txtRenAval, *TxtTelAval;
    QComboBox *TxtProfAval, *TxtEstAval, *cboSalAval;
    QPlainTextEdit* txtReferencia;
    QToolButton* SpeedButton5;
    // Page 4.
    QComboBox *ComboSit, *TxtSempre, *txtarea;
    QLineEdit *txtate, *VlrCred, *TxtDias, *txtdiasvenc, *rxdiacob, *txtRendaComplementar, *txtTotalRendaBruta;
    QLineEdit *txtRendaComprovada, *txtdebito, *txtSaldo, *txtUltPgt, *txtDatPgt, *datultcompra, *TxtQtdcarta;
    QLineEdit* txtUltCarta;
    QToolButton *btCadSit, *SpeedButton3;
    QPushButton* BitBtn4; // "próxima aba"
    // Page 5 ("Dados do Contrato").
    QLineEdit *txtvlrcontrato, *txtpercsalario, *txtdesconto, *datadesconto, *datacontrato, *validadecontrato;
    QComboBox *txtvendedor, *cboServ, *cboat;
    QPlainTextEdit* obsServ;
    QToolButton* SpeedButton2;
    QTabWidget* PageControl2;
    // Page 5, "Débito": the five totals of the customer's statement and its open instalments.
    QLabel *lblDebTotal, *lblDebJuros, *lblDebAtraso, *lblDebAtrasoJuros, *lblDebCorrigido, *lblTituloAtraso;
    QTableView* DBGridDebito;
    QPushButton* BitBtn1; // "&Receber"
    // Page 5, "Suporte": the customer's newest calls.
    QTableView* DBGridSuporte;
    QCheckBox* chkNaoConcluidos;
    QPlainTextEdit *memChamado, *memResposta;
    QLabel* lblAtendente;
    QComboBox *cboConcluido, *cbooperador;
    QPushButton *btNovoChamado, *btCancelarChamado, *btConcluir;
    bool novo = false;
    // Page 6.
    QComboBox *cboCFOP, *cstICMS, *cboIcms;
    QLineEdit *icmsST, *MVAST;
    // Page 7.
    QPlainTextEdit* MemMapa;
    QLineEdit *txtsenha, *confirmasenha;
    QPushButton* btAlterarSenha;
    QWidget* gridConsultas;
    // Page 8, "Programa Fidelização".
    QWidget* pnlBonus;
    QLabel *lblTotalAcumulado, *lblBonus, *lblCartao;
    QPushButton* BitBtn2; // "&Bonificar Cliente"
    // The registration sheet's report of the last "Im&primir" (tests read its text).
    QString ultimaFicha;

    // Handlers.
    void BitConfirmarClick();
    void BitAlterarClick();
    void CalculaRenda();
    void btCarregaImgClick();
    void MostrarFoto();
    void SpeedButton9Click();
    // "f.bmp" to "f.jpg" in the webcam's working folder; the JPEG's path.
    QString ConverterFotoWebcam(const QString& bmp);
    void btEnviaEmailClick();
    void btVisitaSiteClick();
    void btImprimirClick();
    // The company look-up at the federal revenue, its boxes copied into the record.
    void consultarReceita();
    // Page 5 and 8 contents, read each time the page is shown.
    void mostrarDebito();
    void BitBtn1Click();
    void mostrarSuporte();
    void mostrarChamado(int linha);
    void btNovoChamadoClick();
    void btCancelarChamadoClick();
    void btConcluirClick();
    void btAlterarSenhaClick();
    void mostrarFidelidade();
    void BitBtn2Click();
    // The "+" buttons.
    void abrirRegistroReferencia(QToolButton* botao);

    // Kind of a box, for the tables of the tests: which page holds a widget (0-based).
    int paginaDe(QWidget* w) const;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Tipo { Texto, Maiusculo, Digitos, Data, Valor, Inteiro, Combo, Memo };
    struct Campo {
        const char* coluna;
        QWidget* w;
        Tipo tipo;
    };
    void montarPagina1();
    void montarPagina2();
    void montarPagina3();
    void montarPagina4();
    void montarPagina5();
    void montarPagina6();
    void montarPagina7e8();
    void montarDebito(QWidget* pagina);
    void montarSuporte(QWidget* pagina);
    void montarFidelidade(QWidget* pagina);
    void ligarPaginas();
    // The stored row of the customer (every column), empty for a customer not yet saved.
    DataSet clienteGuardado();
    void ligar();
    void aplicarModo();

    // A field check or a refused save: the page of the box, the message, the focus on the box.
    void avisar(QWidget* campo, const QString& texto, QChar tipo);
    bool perguntar(QWidget* campo, const QString& texto, QChar tipo = QLatin1Char('Q'));
    // The field checks, run when the focus leaves the box for `destino`.
    void sair(QWidget* campo, QWidget* destino);
    bool verificarCpf();
    bool verificarCnpj();
    // The four save checks; false when the save is refused.
    bool verificarGravacao();
    // The values of the record by column.
    std::vector<std::pair<QString, QVariant>> valores(bool insercao) const;
    QVariant valorDe(const Campo& c) const;
    // "Deseja cadastrar outro cliente ?" "Sim": every box as a new form opens it (iniciais_), but the
    // city and state of the address, which the form then names in lblMantidos.
    void limparParaOutro();
    void guardarIniciais();
    void recarregarLista(QComboBox* combo);
    // A reference file's entries; a file that cannot be read is reported and gives none.
    QStringList catalogo(const std::function<QStringList()>& ler);
    void gravarFoto(qint64 codigo, bool alteracao);
    bool fatorLimite() const;
    void trocarLampada();

    Modo modo_;
    std::vector<Campo> campos_;
    QString cpfGuardado_, cnpjGuardado_, nomeGuardado_;
    QString restritivaGuardada_;
    bool estadosCarregados_ = false;
    QTimer* timerLampada_;
    bool lampadaAcesa_ = false;
    bool verificando_ = false;
    DataSet chamados_;
    Currency pontos_;
    std::vector<std::pair<QWidget*, QString>> iniciais_;
};
