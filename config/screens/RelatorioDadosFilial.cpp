#include "config/screens/RelatorioDadosFilial.h"

#include "core/Globals.h"
#include "core/LimpezaTexto.h"
#include "platform/report/ListReport.h"

namespace config {

report::TextReport relatorioDadosFilial(const QVariantMap& d, const QString& fantasiaCabecalho)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Dados da Filial"));
    report::ListFrame f;
    f.form = report::HeaderForm::Company;
    f.fantasia = RemoveAcentos(fantasiaCabecalho);
    f.titulo = QStringLiteral("DADOS CADASTRAIS DA LOJA ");
    f.operador = glb_operador;
    f.dataTrabalho = glb_data;
    f.rodapeTitulo = glb_titulo;
    f.rodapeVersao = glb_versao;
    report::useListFrame(r, f);
    r.open();
    r.setLine(5);
    // A column missing from the map gives an empty text: its label is still printed and the lines
    // below keep their places.
    auto v = [&](const char* c) { return d.value(QString::fromLatin1(c)).toString(); };
    // Accents are removed from the whole line, label and value together, so "Razão Social" is
    // printed as "Razao Social". That swaps letters one for one and keeps the columns aligned.
    auto linha = [&](const QString& t) {
        r.print(r.line(), 2, RemoveAcentos(t));
        r.nextLine();
    };
    const QString regua(46, u'-');
    linha(regua);
    linha(QStringLiteral("Dados da empresa"));
    linha(regua);
    // The labels of this block are padded to 15 characters; printed from column 2, they put the
    // first value at column 17.
    linha(QStringLiteral("Razão Social : ") + v("empresa"));
    linha(QStringLiteral("Nome Fantasia: ") + v("fantasia"));
    // Where a line holds several values, the later labels follow directly after the earlier value,
    // so their column moves with its length.
    linha(QStringLiteral("CNPJ         : ") + v("cnpj") + QStringLiteral("  Insc. Est.   : ") + v("inscricao"));
    linha(QStringLiteral("Insc. Mun.   : ") + v("inscricaomunicipal") + QStringLiteral("  Cnae : ") + v("cnae") +
          QStringLiteral(" Desc. Cnae:") + v("descricaoCNAE"));
    linha(QStringLiteral("Tipo da emp. : ") + v("tipoempresa"));
    linha(QStringLiteral("Endereço     : ") + v("endereco") + QStringLiteral(" N.º ") + v("numero"));
    linha(QStringLiteral("Bairro       : ") + v("bairro"));
    linha(QStringLiteral("Cidade       : ") + v("cidade"));
    linha(QStringLiteral("CEP          : ") + v("cep") + QStringLiteral(" UF : ") + v("estado"));
    linha(QStringLiteral("Telefone 1   : ") + v("telefone1"));
    linha(QStringLiteral("Telefone 2   : ") + v("telefone2"));
    // The fax is kept in the third telephone column.
    linha(QStringLiteral("Fax          : ") + v("telefone3"));
    linha(QStringLiteral("E-mail       : ") + v("email"));
    linha(QStringLiteral("Responsável  : ") + v("responsavel"));
    linha(QStringLiteral("Cpf resp.    : ") + v("cpfresponsavel"));
    linha(QStringLiteral("Site Web     : ") + v("website"));
    linha(regua);
    linha(QStringLiteral("Contabilista"));
    linha(regua);
    // The accountant's values come from the same map, under column names of their own, so they do
    // not clash with the company's address and telephones.
    linha(QStringLiteral("Nome do Contador : ") + v("contador"));
    linha(QStringLiteral("CRC : ") + v("crccontador"));
    linha(QStringLiteral("CNPJ da empresa : ") + v("cnpjcontador"));
    linha(QStringLiteral("CPF contador : ") + v("cpfcontador"));
    linha(QStringLiteral("Endereço     : ") + v("enderecocontador") + QStringLiteral(" N.º ") + v("numerocontador"));
    linha(QStringLiteral("Bairro       : ") + v("bairrocontador"));
    linha(QStringLiteral("Cidade       : ") + v("cidadecontador"));
    linha(QStringLiteral("CEP          : ") + v("cepcontador") + QStringLiteral(" UF : ") + v("estadocontador"));
    linha(QStringLiteral("Telefone 1   : ") + v("telefonecontador"));
    linha(QStringLiteral("Fax          : ") + v("faxcontador"));
    linha(QStringLiteral("E-mail       : ") + v("emailcontador"));
    r.close();
    return r;
}

} // namespace config
