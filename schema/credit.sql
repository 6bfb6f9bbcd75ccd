-- Customer credit and receipts. Until their registers are built, the black list carries the columns
-- the customer record reads (rows with excluido 'N' are in force, matched by CPF or CNPJ) and the
-- collectors table the columns read so far (the expense chart offers every collector for a commission
-- sub-account).

CREATE TABLE IF NOT EXISTS listanegra (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  nome VARCHAR(50) NOT NULL DEFAULT '',
  cpf VARCHAR(14) NOT NULL DEFAULT '',
  cnpj VARCHAR(18) NOT NULL DEFAULT '',
  excluido CHAR(1) NOT NULL DEFAULT 'N',
  KEY ix_listanegra_cpf (cpf),
  KEY ix_listanegra_cnpj (cnpj)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS cobradores (
  codigo VARCHAR(3) NOT NULL PRIMARY KEY,
  nome VARCHAR(30) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The collectors' commission rates, in percent: on the capital, on the interest net of discount and on
-- the charges of the receipts each collector brought in, and on renegotiations.
ALTER TABLE cobradores
  ADD COLUMN IF NOT EXISTS taxacapital DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS taxajuros DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS taxaencargos DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS taxarenegociacao DECIMAL(8,2) NOT NULL DEFAULT 0;
-- The register numbers its collectors itself; the list is read per branch.
ALTER TABLE cobradores
  MODIFY COLUMN codigo INT NOT NULL AUTO_INCREMENT,
  ADD INDEX IF NOT EXISTS ix_cobradores_filial (codigofilial);

-- Store-credit instalments: the columns the statement computes and marks with, added to the rows the
-- checkout creates. sequencia takes one receipt marker per payment, so it is wide enough for an
-- instalment paid in many parts. The paid archive gains them too, by the open table's definitions.
ALTER TABLE crmovclientes
  ADD COLUMN IF NOT EXISTS datarenegociacao DATE NULL,
  ADD COLUMN IF NOT EXISTS diasdecorrido INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS vrjuros DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS desconto DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ip VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS vrultpagamento DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS datapagamento DATE NULL,
  ADD COLUMN IF NOT EXISTS ultvencimento DATE NULL,
  ADD COLUMN IF NOT EXISTS ultporconta DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ultjurospago DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ultcaprec DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ultjurosacumulado DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ultpagamento DATE NULL,
  ADD COLUMN IF NOT EXISTS sequencia VARCHAR(1000) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cobrador VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS spc CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS dataspc DATE NULL,
  ADD COLUMN IF NOT EXISTS nfe INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS observacao TEXT NULL,
  ADD COLUMN IF NOT EXISTS interpolador VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS mes VARCHAR(7) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS titulo VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS percmulta DECIMAL(7,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS vrmulta DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS percjuro DECIMAL(7,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS porcontd DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS descontocap DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS descontojur DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS totaldescontos DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valorliquidorec DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD INDEX IF NOT EXISTS ix_crmovclientes_codigo (codigo, valoratual),
  ADD INDEX IF NOT EXISTS ix_crmovclientes_filial_vencimento (codigofilial, vencimento);

-- The daily receivables statement reads a branch's instalments by due date in due-date and name order
-- and needs only these columns: it reads them from the index alone, already in its order.
ALTER TABLE crmovclientes
  ADD INDEX IF NOT EXISTS ix_crmovclientes_extrato_diario
    (codigofilial, vencimento, nome, inc, valoratual, codigo, documento, datacompra, vrjuros, jurosacumulado);

-- Whether the seller's commission on the instalment is paid: 'N' until a commission withdrawal marks
-- the paid instalment. The open table carries it too, so the paid archive keeps its columns in step
-- and the daily closing's archiving brings it along.
ALTER TABLE crmovclientes ADD COLUMN IF NOT EXISTS comissaopaga CHAR(1) NOT NULL DEFAULT 'N';

CALL CompletarColunasComo('crmovclientespagas', 'crmovclientes');
-- The paid instalments summed per customer over a payment period (the ranking by payments).
ALTER TABLE crmovclientespagas ADD INDEX IF NOT EXISTS ix_crmovclientespagas_pagamento
  (datapagamento, codigo, porconta, desconto);

-- A receipt's document names the origin of the debts it paid and the return used as payment.
ALTER TABLE contdocs
  ADD COLUMN IF NOT EXISTS historico VARCHAR(25) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS devolucaonumero VARCHAR(10) NOT NULL DEFAULT '0';

DELIMITER $$

-- Brings the customer's debt up to date from the open instalments when the statement opens: the
-- capital still owed (valoratual less the carried interest) of every open row, in one statement, so
-- a sale recorded meanwhile is counted. The rate and branch are taken for the callers' sake; the
-- statement recomputes the interest itself. Joins the caller's transaction when there is one.
CREATE OR REPLACE PROCEDURE AtualizarDebitoCliente(IN pCodigo VARCHAR(20), IN pJurosDia VARCHAR(20),
                                                   IN pFilial VARCHAR(5))
BEGIN
  UPDATE clientes
     SET debito = (SELECT COALESCE(SUM(m.valoratual - m.jurosacumulado), 0)
                     FROM crmovclientes m
                    WHERE m.codigo = CAST(pCodigo AS SIGNED) AND m.valoratual > 0)
   WHERE codigo = CAST(pCodigo AS SIGNED);
END$$

DELIMITER ;

DELIMITER $$

-- Settles the receipt pDocumento of workstation pIp: the card and cheque lines become receivables,
-- every instalment of the customer marked by this workstation is paid by its valorpago (the previous
-- values kept in the ult* columns, the receipt's marker s<doc>s put in front of sequencia, the
-- receipt's discount split over the rows to the cent with the remainder on the first), the customer's
-- debt is rewritten from the open rows, the payment lines go to the till ledger and leave the work
-- table, and the document is concluded. Finding no marked instalment raises an error and changes
-- nothing. One transaction: its own when called outside one, the caller's otherwise.
CREATE OR REPLACE PROCEDURE QuitarDebitoCliente(IN pCodigo VARCHAR(20), IN pDocumento VARCHAR(20),
                                                IN pIp VARCHAR(15), IN pFilial VARCHAR(5))
BEGIN
  DECLARE vCodigo INT DEFAULT 0;
  DECLARE vDoc INT DEFAULT 0;
  DECLARE vProprio INT DEFAULT 0;
  DECLARE vAchou INT DEFAULT 0;
  DECLARE vBruto DECIMAL(15,4) DEFAULT 0;
  DECLARE vDesconto DECIMAL(15,4) DEFAULT 0;
  DECLARE vTipo VARCHAR(2) DEFAULT '';
  DECLARE vLinhas INT DEFAULT 0;
  DECLARE vCota DECIMAL(15,4) DEFAULT 0;
  DECLARE vResto DECIMAL(15,4) DEFAULT 0;
  DECLARE vPrimeira BIGINT DEFAULT 0;
  DECLARE vCpf VARCHAR(18) DEFAULT '';
  DECLARE vCaixa INT DEFAULT 0;

  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vProprio = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;

  SET vCodigo = CAST(pCodigo AS SIGNED);
  SET vDoc = CAST(pDocumento AS SIGNED);
  IF @@in_transaction = 0 THEN
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    SET vProprio = 1;
  END IF;

  SELECT 1, totalbruto, desconto, tipopagamento INTO vAchou, vBruto, vDesconto, vTipo
    FROM contdocs WHERE documento = vDoc AND codigofilial = pFilial LIMIT 1;
  IF vAchou = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Documento do recebimento não encontrado !';
  END IF;

  -- The rows this workstation marked, locked until the end: another workstation's receipt waits.
  SELECT COUNT(*), IFNULL(MIN(inc), 0) INTO vLinhas, vPrimeira FROM crmovclientes
   WHERE codigo = vCodigo AND quitado = 'S' AND valoratual > 0 AND ip = pIp FOR UPDATE;
  IF vLinhas = 0 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Erro não foi baixado da conta do cliente ! Estorne e baixe novamente.';
  END IF;

  SELECT IF(TRIM(cpf) = '', cnpj, cpf) INTO vCpf FROM clientes WHERE Codigo = vCodigo LIMIT 1;

  -- Lines of this workstation not yet tagged with a document (the receiving screen writes them so)
  -- belong to this receipt.
  UPDATE caixas SET documento = vDoc, CodigoFilial = IF(CodigoFilial = '', pFilial, CodigoFilial)
   WHERE EnderecoIP = pIp AND documento = 0;

  -- 1. Card receivables.
  INSERT INTO movcartoes (codigofilial, documento, cartao, numero, nome, data, vencimento, valor, operador,
                          dpfinanceiro)
  SELECT CodigoFilial, documento, Cartao, numeroCartao, nome, data, vencimento, valor, operador, dpfinanceiro
    FROM caixas WHERE EnderecoIP = pIp AND documento = vDoc AND tipopagamento = 'CA' ORDER BY inc;

  -- 2. Cheques.
  INSERT INTO cheques (codigofilial, documento, banco, cheque, agencia, data, valor, valorcheque, vencimento,
                       cliente, codigocliente, nomecheque, dpfinanceiro, cpf, cpfcheque)
  SELECT CodigoFilial, documento, banco, cheque, agencia, data, valor, valorCheque, vencimento, nome,
         codigocliente, NomeCheque, dpfinanceiro, vCpf, cpfcnpjch
    FROM caixas WHERE EnderecoIP = pIp AND documento = vDoc AND tipopagamento = 'CH' ORDER BY inc;

  -- 3. Instalments. The assignments run left to right, each seeing the ones before it.
  SET vCota = TRUNCATE(vDesconto / vLinhas, 2);
  SET vResto = vDesconto - vCota * vLinhas;
  UPDATE crmovclientes
     SET ultvaloratual = valoratual,
         valoratual = valorcorrigido - valorpago,
         valorcorrigido = valorcorrigido - valorpago,
         datapagamento = CURRENT_DATE,
         ultvencimento = datacalcjuros,
         datacalcjuros = CURRENT_DATE,
         ultporconta = porconta,
         porconta = valorpago + porconta,
         vrultpagamento = valorpago,
         ultjurospago = jurospago,
         jurospago = jurospago + vrjuros,
         ultcaprec = vrcapitalrec,
         vrcapitalrec = porconta - jurospago,
         ultjurosacumulado = jurosacumulado,
         desconto = vCota + IF(inc = vPrimeira, vResto, 0),
         jurosacumulado = valoratual - valor + vrcapitalrec,
         tipopagamento = vTipo,
         filialpagamento = pFilial,
         sequencia = CONCAT('s', vDoc, IF(sequencia IN ('', '0'), '', sequencia), 's')
   WHERE codigo = vCodigo AND quitado = 'S' AND valoratual > 0 AND ip = pIp;

  -- 4. The customer: the last payment, and the debt rewritten from the open rows.
  UPDATE clientes
     SET ultvrpago = vBruto, ultpagamento = CURRENT_DATE,
         debito = (SELECT COALESCE(SUM(m.valoratual - m.jurosacumulado), 0)
                     FROM crmovclientes m WHERE m.codigo = vCodigo AND m.valoratual > 0)
   WHERE Codigo = vCodigo;

  -- 5. Till ledger.
  INSERT INTO caixa (`horaabertura`,`EnderecoIP`,`documento`,`tipopagamento`,`valor`,`dataexe`,`data`,`CodigoFilial`,`VrJuros`,`jurosch`,`vrdesconto`,`vendedor`,`datapagamento`,`vencimento`,`nome`,`sequencia`,`caixa`,`financeira`,`CrInicial`,`CrFinal`,`banco`,`cheque`,`agencia`,`valorCheque`,`Cartao`,`numeroCartao`,`Nrparcela`,`encargos`,`NomeCheque`,`classe`,`codigocliente`,`operador`,`historico`,`dpfinanceiro`,`custos`,`ocorrencia`,`filialorigem`,`valortarifabloquete`,`cobrador`,`contacorrentecheque`,`jurosfactoring`,`versao`,`valorservicos`,`descontoservicos`,`jurosCA`,`cpfcnpjch`)
  SELECT `horaabertura`,`EnderecoIP`,`documento`,`tipopagamento`,`valor`,`dataexe`,`data`,`CodigoFilial`,`VrJuros`,`jurosch`,`vrdesconto`,`vendedor`,`datapagamento`,`vencimento`,`nome`,`sequencia`,`caixa`,`financeira`,`CrInicial`,`CrFinal`,`banco`,`cheque`,`agencia`,`valorCheque`,`Cartao`,`numeroCartao`,`Nrparcela`,`encargos`,`NomeCheque`,`classe`,`codigocliente`,`operador`,`historico`,`dpfinanceiro`,`custos`,`ocorrencia`,`filialorigem`,`valortarifabloquete`,`cobrador`,`contacorrentecheque`,`jurosfactoring`,`versao`,`valorservicos`,`descontoservicos`,`jurosCA`,`cpfcnpjch`
    FROM caixas WHERE EnderecoIP = pIp AND documento = vDoc ORDER BY inc;
  SET vCaixa = ROW_COUNT();
  IF vCaixa = 0 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Não existe pagamentos para a transação. Por favor escolha a(s) forma(s) de pagamento(s) novamente!';
  END IF;
  DELETE FROM caixas WHERE EnderecoIP = pIp AND documento = vDoc;

  -- 6. Done.
  UPDATE contdocs SET concluido = 'S' WHERE documento = vDoc AND codigofilial = pFilial;

  IF vProprio = 1 THEN
    COMMIT;
  END IF;
END$$

DELIMITER ;

-- The returns a receipt may take as payment: the columns of the return summary and of the items the
-- receipt writes back (the return document itself belongs to the sales documents).
ALTER TABLE devolucao
  ADD COLUMN IF NOT EXISTS documento INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS classe VARCHAR(4) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS entrada DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS descontoclasse DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS abatimentofechamento DECIMAL(15,4) NOT NULL DEFAULT 0;

-- Pre-receipts: money taken from a customer before it is posted against the instalments. inc is the
-- row's key (the screens call it id).
ALTER TABLE prerecebimento
  ADD COLUMN IF NOT EXISTS operadorrec VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigo INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nome VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS data DATE NULL,
  ADD COLUMN IF NOT EXISTS dinheiro DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cheque DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS observacao TEXT NULL,
  ADD INDEX IF NOT EXISTS ix_prerecebimento_codigo (codigo, processado);

DELIMITER $$

-- A closed return (encerrado 'S') used as payment of receipt pDocumento. The return is claimed first:
-- one conditional update of its rows from finalizada 'N' to 'S', so of two receipts (or a receipt and
-- a cash refund) only one takes it; finding none claimable is an error. Then the branch's stock and
-- grades grow by the returned quantities summed per product and grade, the return rows take the
-- product's situation, and the sale gets negated item lines under the receipt. Return 0 (a discount
-- typed without a return document) moves nothing. Joins the caller's transaction when there is one.
-- Every step takes the closed rows alone, the ones the credit was valued on: a row added to the return
-- after it was finished stays as it is.
CREATE OR REPLACE PROCEDURE ProcessarDevolucao(IN pDocumento VARCHAR(20), IN pFilial VARCHAR(5),
                                               IN pIp VARCHAR(15), IN pNumero VARCHAR(20),
                                               IN pOperador VARCHAR(10))
BEGIN
  DECLARE vNumero INT DEFAULT 0;
  DECLARE vDoc INT DEFAULT 0;
  DECLARE vProprio INT DEFAULT 0;

  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vProprio = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;

  SET vNumero = CAST(IFNULL(NULLIF(TRIM(pNumero), ''), '0') AS SIGNED);
  SET vDoc = CAST(pDocumento AS SIGNED);
  IF vNumero <> 0 THEN
    IF @@in_transaction = 0 THEN
      SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
      START TRANSACTION;
      SET vProprio = 1;
    END IF;

    UPDATE devolucao SET finalizada = 'S', data = CURRENT_DATE, dpfinanceiro = 'Devolução'
     WHERE numero = vNumero AND encerrado = 'S' AND finalizada = 'N';
    IF ROW_COUNT() = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Devolução não encontrada ou já utilizada !';
    END IF;

    IF pFilial = '00001' THEN
      UPDATE devolucao d JOIN produtos p ON p.codigo = d.codigo AND p.codigofilial = pFilial
         SET d.situacao = LEFT(p.situacao, 15)
       WHERE d.numero = vNumero AND d.encerrado = 'S';
      UPDATE (SELECT codigo, SUM(quantidade) AS qtd FROM devolucao WHERE numero = vNumero AND encerrado = 'S'
               GROUP BY codigo ORDER BY codigo LIMIT 18446744073709551615) s
        STRAIGHT_JOIN produtos p ON p.codigo = s.codigo AND p.codigofilial = pFilial
         SET p.quantidade = p.quantidade + s.qtd, p.qtdprateleiras = p.qtdprateleiras + s.qtd,
             p.documento = vDoc;
    ELSE
      UPDATE devolucao d JOIN produtosfilial p ON p.codigo = d.codigo AND p.codigofilial = pFilial
         SET d.situacao = LEFT(p.situacao, 15)
       WHERE d.numero = vNumero AND d.encerrado = 'S';
      UPDATE (SELECT codigo, SUM(quantidade) AS qtd FROM devolucao WHERE numero = vNumero AND encerrado = 'S'
               GROUP BY codigo ORDER BY codigo LIMIT 18446744073709551615) s
        STRAIGHT_JOIN produtosfilial p ON p.codigo = s.codigo AND p.codigofilial = pFilial
         SET p.quantidade = p.quantidade + s.qtd, p.qtdprateleiras = p.qtdprateleiras + s.qtd,
             p.documento = vDoc;
    END IF;
    UPDATE produtosgrade g
      JOIN (SELECT codigo, grade, SUM(quantidade) AS qtd FROM devolucao
             WHERE numero = vNumero AND encerrado = 'S' AND grade <> '' AND grade <> 'Nenhuma' GROUP BY codigo, grade) s
        ON s.codigo = g.codigo AND s.grade = g.grade
       SET g.quantidade = g.quantidade + s.qtd
     WHERE g.codigofilial = pFilial;

    INSERT INTO venda (codigofilial, id, operador, codigo, produto, vendedor, comissao, grupo, subgrupo, situacao,
                       quantidade, preco, precooriginal, customedio, total, custo, grade, data, documento,
                       numerodevolucao)
    SELECT pFilial, pIp, pOperador, codigo, produto, vendedor, comissao, grupo, subgrupo, LEFT(situacao, 10),
           -quantidade, -preco, -precooriginal, -customedio, -total, -custo, grade, CURRENT_DATE, vDoc, numero
      FROM devolucao WHERE numero = vNumero AND encerrado = 'S' ORDER BY inc;

    IF vProprio = 1 THEN
      COMMIT;
    END IF;
  END IF;
END$$

DELIMITER ;

DELIMITER $$

-- Undoes a receipt or a renegotiation of customer pCodigo (document pDocumento) and puts a reversal
-- document in its place, numbered by the key the server gives its insert. The reversal is a claim:
-- the document is marked reversed only while it is not, so of two workstations reversing the same
-- receipt one wins and the other gets an error with nothing written. The document's till lines come
-- back negated under the reversal (through this workstation's work lines); for a receipt its cheques
-- and card receivables are deleted, its instalments (found by the marker s<doc>s) take back their
-- values from before it, the stock a return used as payment had put back goes out again (summed per
-- product and grade) and the customer credit it used is cancelled; for a renegotiation the closed
-- instalments open again and the ones it created are deleted. The customer's debt is rewritten from
-- the open rows and an audit row keeps the releasing operator and the remark. One transaction: its
-- own when called outside one, the caller's otherwise.
CREATE OR REPLACE PROCEDURE EstornarQuitacao(IN pDocumento VARCHAR(20), IN pCodigo VARCHAR(20),
                                             IN pIp VARCHAR(15), IN pFilial VARCHAR(5),
                                             IN pOperador VARCHAR(10), IN pLiberou VARCHAR(10),
                                             IN pObs TEXT)
BEGIN
  DECLARE vDoc INT DEFAULT 0;
  DECLARE vCodigo INT DEFAULT 0;
  DECLARE vProprio INT DEFAULT 0;
  DECLARE vEst INT DEFAULT 0;
  DECLARE vTipo VARCHAR(2) DEFAULT '';
  DECLARE vOperDoc VARCHAR(10) DEFAULT '';
  DECLARE vNome VARCHAR(50) DEFAULT '';
  DECLARE vMarca VARCHAR(30) DEFAULT '';
  DECLARE vDv INT DEFAULT 0;

  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vProprio = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;

  SET vDoc = CAST(pDocumento AS SIGNED);
  SET vCodigo = CAST(pCodigo AS SIGNED);
  SET vMarca = CONCAT('s', vDoc, 's');
  IF @@in_transaction = 0 THEN
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    SET vProprio = 1;
  END IF;

  UPDATE contdocs SET estornado = 'S'
   WHERE documento = vDoc AND codigocliente = vCodigo AND COALESCE(estornado, 'N') <> 'S'
     AND dpfinanceiro LIKE 'Rec%' AND dpfinanceiro <> 'Recebimento est';
  IF ROW_COUNT() = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Documento já foi estornado ou não encontrado !';
  END IF;

  SELECT tipopagamento, operador INTO vTipo, vOperDoc
    FROM contdocs WHERE documento = vDoc AND codigocliente = vCodigo LIMIT 1;
  SELECT nome INTO vNome FROM clientes WHERE codigo = vCodigo LIMIT 1;

  -- 1. The reversal document.
  INSERT INTO contdocs (ip, codigofilial, data, dataexe, totalbruto, desconto, vrjuros, encargos, total,
                        devolucaorecebimento, nome, codigocliente, operador, historico, dpfinanceiro,
                        tipopagamento, estornado, hora, concluido)
  SELECT pIp, pFilial, CURRENT_DATE, CURRENT_DATE, -totalbruto, -desconto, -vrjuros, -encargos, -total,
         -devolucaorecebimento, LEFT(vNome, 50), vCodigo, operador, CONCAT('Rec est ', vDoc),
         'Recebimento est', tipopagamento, 'S', CURRENT_TIME, 'N'
    FROM contdocs WHERE documento = vDoc AND codigocliente = vCodigo LIMIT 1;
  SET vEst = LAST_INSERT_ID();
  UPDATE contdocs SET documento = vEst WHERE inc = vEst;

  -- 2. The till lines negated, through this workstation's work lines.
  DELETE FROM caixas WHERE EnderecoIP = pIp;
  INSERT INTO caixas (EnderecoIP, documento, tipopagamento, valor, VrJuros, vrdesconto, encargos, nome,
                      CodigoFilial, codigocliente, dataexe, data, valorCheque, Cartao, numeroCartao, operador,
                      dpfinanceiro, historico)
  SELECT pIp, vEst, tipopagamento, -valor, -VrJuros, -vrdesconto, -encargos, nome, pFilial, vCodigo,
         CURRENT_DATE, CURRENT_DATE, 0, '', '0', vOperDoc, 'Recebimento est', LEFT(pLiberou, 25)
    FROM caixa WHERE documento = vDoc ORDER BY id;
  SELECT COUNT(*) INTO vDv FROM caixa WHERE documento = vDoc AND tipopagamento = 'DV';
  INSERT INTO caixa (`horaabertura`,`EnderecoIP`,`documento`,`tipopagamento`,`valor`,`dataexe`,`data`,`CodigoFilial`,`VrJuros`,`jurosch`,`vrdesconto`,`vendedor`,`datapagamento`,`vencimento`,`nome`,`sequencia`,`caixa`,`financeira`,`CrInicial`,`CrFinal`,`banco`,`cheque`,`agencia`,`valorCheque`,`Cartao`,`numeroCartao`,`Nrparcela`,`encargos`,`NomeCheque`,`classe`,`codigocliente`,`operador`,`historico`,`dpfinanceiro`,`custos`,`ocorrencia`,`filialorigem`,`valortarifabloquete`,`cobrador`,`contacorrentecheque`,`jurosfactoring`,`versao`,`valorservicos`,`descontoservicos`,`jurosCA`,`cpfcnpjch`)
  SELECT `horaabertura`,`EnderecoIP`,`documento`,`tipopagamento`,`valor`,`dataexe`,`data`,`CodigoFilial`,`VrJuros`,`jurosch`,`vrdesconto`,`vendedor`,`datapagamento`,`vencimento`,`nome`,`sequencia`,`caixa`,`financeira`,`CrInicial`,`CrFinal`,`banco`,`cheque`,`agencia`,`valorCheque`,`Cartao`,`numeroCartao`,`Nrparcela`,`encargos`,`NomeCheque`,`classe`,`codigocliente`,`operador`,`historico`,`dpfinanceiro`,`custos`,`ocorrencia`,`filialorigem`,`valortarifabloquete`,`cobrador`,`contacorrentecheque`,`jurosfactoring`,`versao`,`valorservicos`,`descontoservicos`,`jurosCA`,`cpfcnpjch`
    FROM caixas WHERE EnderecoIP = pIp AND documento = vEst ORDER BY inc;
  DELETE FROM caixas WHERE EnderecoIP = pIp AND documento = vEst;

  IF vTipo <> 'RN' THEN
    -- 3. A receipt.
    DELETE FROM cheques WHERE documento = vDoc;
    DELETE FROM movcartoes WHERE documento = vDoc;
    UPDATE crmovclientes
       SET valoratual = ultvaloratual,
           valorcorrigido = ultvaloratual,
           jurosacumulado = ultjurosacumulado,
           vrcapitalrec = ultcaprec,
           jurospago = ultjurospago,
           porconta = porconta - vrultpagamento,
           vrultpagamento = ultporconta,
           datacalcjuros = ultvencimento,
           quitado = 'N', ip = ''
     WHERE codigo = vCodigo AND LOCATE(vMarca, sequencia) > 0;
    IF vDv > 0 THEN
      IF pFilial = '00001' THEN
        UPDATE (SELECT codigo, SUM(quantidade) AS qtd FROM venda
                 WHERE documento = vDoc AND codigofilial = pFilial
                 GROUP BY codigo ORDER BY codigo LIMIT 18446744073709551615) s
          STRAIGHT_JOIN produtos p ON p.codigo = s.codigo AND p.codigofilial = pFilial
           SET p.quantidade = p.quantidade + s.qtd, p.documento = vDoc;
      ELSE
        UPDATE (SELECT codigo, SUM(quantidade) AS qtd FROM venda
                 WHERE documento = vDoc AND codigofilial = pFilial
                 GROUP BY codigo ORDER BY codigo LIMIT 18446744073709551615) s
          STRAIGHT_JOIN produtosfilial p ON p.codigo = s.codigo AND p.codigofilial = pFilial
           SET p.quantidade = p.quantidade + s.qtd, p.documento = vDoc;
      END IF;
      UPDATE produtosgrade g
        JOIN (SELECT codigo, grade, SUM(quantidade) AS qtd FROM venda
               WHERE documento = vDoc AND codigofilial = pFilial AND grade <> '' AND grade <> 'Nenhuma'
               GROUP BY codigo, grade) s
          ON s.codigo = g.codigo AND s.grade = g.grade
         SET g.quantidade = g.quantidade + s.qtd
       WHERE g.codigofilial = pFilial;
      -- The return that paid the receipt is open again: its goods left the stock once more, so the
      -- customer keeps the credit to use on another receipt or a refund.
      UPDATE devolucao d
        JOIN (SELECT DISTINCT numerodevolucao AS n FROM venda
               WHERE documento = vDoc AND codigofilial = pFilial AND numerodevolucao <> 0) v ON v.n = d.numero
         SET d.finalizada = 'N'
       WHERE d.encerrado = 'S' AND d.finalizada = 'S';
      DELETE FROM venda WHERE documento = vDoc AND codigofilial = pFilial;
    END IF;
    UPDATE contaspagar SET cancelado = 'S' WHERE interpolador = CAST(vDoc AS CHAR);
  ELSE
    -- 4. A renegotiation.
    UPDATE crmovclientes
       SET valoratual = ultvaloratual, valorcorrigido = ultvaloratual, quitado = 'N', ip = ''
     WHERE codigo = vCodigo AND LOCATE(vMarca, sequencia) > 0 AND documento <> vDoc;
    DELETE FROM crmovclientes
     WHERE documento = vDoc AND vDoc <> 0 AND codigo = vCodigo AND tipopagamento = 'RN';
  END IF;

  UPDATE contdocs SET concluido = 'S' WHERE inc = vEst;
  DELETE FROM processo WHERE documento = vDoc;
  INSERT INTO auditoria (codigofilial, usuario, usuariosolicitante, hora, data, tabela, acao, documento, local,
                         observacao)
  VALUES (pFilial, LEFT(pLiberou, 10), LEFT(pOperador, 10), CURRENT_TIME, CURRENT_DATE, 'Clientes', 'Estorno',
          vCodigo, LEFT(vNome, 100), pObs);
  UPDATE clientes
     SET debito = (SELECT COALESCE(SUM(m.valoratual - m.jurosacumulado), 0)
                     FROM crmovclientes m WHERE m.codigo = vCodigo AND m.valoratual > 0)
   WHERE codigo = vCodigo;

  IF vProprio = 1 THEN
    COMMIT;
  END IF;
END$$

DELIMITER ;

-- The black list's register: the key is id (older databases called it inc), the listing date and a
-- remark. Rows are never deleted: excluido 'S' takes one out of force.
ALTER TABLE listanegra CHANGE COLUMN IF EXISTS inc id INT NOT NULL AUTO_INCREMENT;
ALTER TABLE listanegra
  ADD COLUMN IF NOT EXISTS data DATE NULL,
  ADD COLUMN IF NOT EXISTS observacao TEXT NULL;

-- Contract templates: the title, how the contract calls each party, and the closing text printed
-- after the clauses; the branch that created the template is kept but filters nothing.
ALTER TABLE contratosclientes
  ADD COLUMN IF NOT EXISTS codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cabecalho VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS denominacaocliente VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS denominacaoempresa VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS clausulacabecalho LONGTEXT NULL;

-- Mobile collection: the batches the collectors' system delivers and one row per payment taken.
-- The program settles the payments (QuitarDebitoClientePorValor) and writes nothing else here.
CREATE TABLE IF NOT EXISTS contrecebimento (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  totalrecebimento DECIMAL(12,2) NOT NULL DEFAULT 0,
  encerrado CHAR(1) NOT NULL DEFAULT 'N',
  dataencerramento DATE NULL,
  operadorencerramento VARCHAR(10) NOT NULL DEFAULT '',
  KEY ix_contrecebimento_filial (codigofilial, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS retornorecebimento (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  contrecebimento INT NOT NULL DEFAULT 0,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  codigocliente INT NOT NULL DEFAULT 0,
  nome VARCHAR(50) NOT NULL DEFAULT '',
  documento VARCHAR(10) NOT NULL DEFAULT '',
  vencimento DATE NULL,
  valor DECIMAL(12,2) NOT NULL DEFAULT 0,
  juros DECIMAL(10,2) NOT NULL DEFAULT 0,
  descontos DECIMAL(10,2) NOT NULL DEFAULT 0,
  valorpago DECIMAL(12,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  baixado CHAR(1) NOT NULL DEFAULT 'N',
  interpolador VARCHAR(8) NOT NULL DEFAULT '',
  documentobaixa INT NOT NULL DEFAULT 0,
  databaixa DATE NULL,
  valororiginal DECIMAL(12,2) NOT NULL DEFAULT 0,
  idparcela INT NOT NULL DEFAULT 0,
  KEY ix_retornorecebimento_lote (contrecebimento, codigofilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

DELIMITER $$

-- The month's service-contract debits. Every customer with a contract value, not restricted, charged
-- from datacobranca on and not yet charged today gets one document "Servicos", one "CR" till line and
-- one instalment "1/1" of branch `filial`, due on dataVencimento or, when the customer has a day of
-- charge, on that day of the same month (the month's last day when the month is shorter). The amount
-- is the contract value less the discount while datalimitedesconto is after today. A customer with two
-- or more open instalments is passed over and marked 'X' (the branch's marks are cleared first). The
-- selection takes the customers of every branch. Each customer is claimed by setting databoleto to
-- today only while it is not today, so two runs at once charge nobody twice, and a run started again
-- after an interruption charges only those left. One transaction: its own when called outside one,
-- the caller's otherwise. Returns the number of debits and their total.
CREATE OR REPLACE PROCEDURE GerarDebitoServicos(IN operador VARCHAR(10), IN filial VARCHAR(5),
                                                IN ipTerminal VARCHAR(15), IN dataVencimento VARCHAR(10),
                                                IN nGerarParcelas VARCHAR(5), IN gravarSeqBoleto VARCHAR(1),
                                                OUT qtdBoletosGerados INT, OUT totalGerado DECIMAL(15,2))
BEGIN
  DECLARE vProprio INT DEFAULT 0;
  DECLARE vFim INT DEFAULT 0;
  DECLARE vCodigo INT DEFAULT 0;
  DECLARE vAbertas INT DEFAULT 0;
  DECLARE vDia INT DEFAULT 0;
  DECLARE vDoc INT DEFAULT 0;
  DECLARE vBase DATE;
  DECLARE vVenc DATE;
  DECLARE vContrato DECIMAL(15,4) DEFAULT 0;
  DECLARE vDesconto DECIMAL(15,4) DEFAULT 0;
  DECLARE vValor DECIMAL(15,4) DEFAULT 0;
  DECLARE vLimite DATE;
  DECLARE vNome VARCHAR(50) DEFAULT '';
  DECLARE vVendedor VARCHAR(3) DEFAULT '';
  DECLARE vCpfCnpj VARCHAR(18) DEFAULT '';
  DECLARE cClientes CURSOR FOR
    SELECT codigo FROM clientes
     WHERE restritiva = 'N' AND (datacobranca IS NULL OR datacobranca <= CURRENT_DATE) AND valorcontrato > 0
       AND NOT (databoleto <=> CURRENT_DATE)
     ORDER BY nome, codigo;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFim = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vProprio = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;

  SET qtdBoletosGerados = 0;
  SET totalGerado = 0;
  SET vBase = CAST(REPLACE(dataVencimento, '/', '-') AS DATE);
  IF vBase IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Data de vencimento inválida !';
  END IF;
  IF @@in_transaction = 0 THEN
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    SET vProprio = 1;
  END IF;

  UPDATE clientes SET marcado = ' ' WHERE codigofilial = filial AND marcado <> ' ';

  OPEN cClientes;
  laco: LOOP
    SET vFim = 0;
    FETCH cClientes INTO vCodigo;
    IF vFim = 1 THEN
      LEAVE laco;
    END IF;
    SELECT COUNT(*) INTO vAbertas FROM crmovclientes WHERE codigo = vCodigo AND valoratual > 0;
    IF vAbertas >= 2 THEN
      UPDATE clientes SET marcado = 'X' WHERE codigo = vCodigo;
      ITERATE laco;
    END IF;
    -- The claim: only the run that moves databoleto to today charges the customer.
    UPDATE clientes SET databoleto = CURRENT_DATE
     WHERE codigo = vCodigo AND NOT (databoleto <=> CURRENT_DATE)
       AND restritiva = 'N' AND (datacobranca IS NULL OR datacobranca <= CURRENT_DATE) AND valorcontrato > 0;
    IF ROW_COUNT() = 1 THEN
      SET vFim = 0;
      SELECT nome, valorcontrato, desconto, datalimitedesconto, cobrarnodia, vendedor,
             IF(TRIM(cpf) = '', cnpj, cpf)
        INTO vNome, vContrato, vDesconto, vLimite, vDia, vVendedor, vCpfCnpj
        FROM clientes WHERE codigo = vCodigo;
      SET vValor = vContrato - IF(vLimite > CURRENT_DATE, vDesconto, 0);
      SET vVenc = vBase;
      IF vDia > 0 THEN
        SET vVenc = DATE_ADD(DATE_SUB(vBase, INTERVAL DAY(vBase) - 1 DAY),
                             INTERVAL LEAST(vDia, DAY(LAST_DAY(vBase))) - 1 DAY);
      END IF;

      INSERT INTO contdocs (ip, codigofilial, data, dataexe, totalbruto, desconto, encargos, total, nome,
                            codigocliente, NrParcelas, vendedor, operador, dpfinanceiro, concluido, hora)
      VALUES (ipTerminal, filial, CURRENT_DATE, CURRENT_DATE, vContrato, vDesconto, 0, vValor, vNome,
              vCodigo, 1, vVendedor, operador, 'Servicos', 'S', CURRENT_TIME);
      SET vDoc = LAST_INSERT_ID();
      UPDATE contdocs SET documento = vDoc WHERE inc = vDoc;

      INSERT INTO caixa (CodigoFilial, EnderecoIP, nome, codigocliente, valor, documento, dataexe, data,
                         vencimento, tipopagamento, operador, vendedor, dpfinanceiro, Nrparcela)
      VALUES (filial, ipTerminal, vNome, vCodigo, vValor, vDoc, CURRENT_DATE, CURRENT_DATE, vVenc, 'CR',
              operador, vVendedor, 'Servicos', '1/1');

      INSERT INTO crmovclientes (codigofilial, documento, nome, codigo, datacompra, vencimento, datacalcjuros,
                                 parcela, nrparcela, valor, valoratual, valorcorrigido, vendedor, dpfinanceiro,
                                 cpfcnpj)
      VALUES (filial, vDoc, vNome, vCodigo, CURRENT_DATE, vVenc, vVenc, 1, '1/1', vValor, vValor, vValor,
              vVendedor, 'Servicos', vCpfCnpj);

      SET qtdBoletosGerados = qtdBoletosGerados + 1;
      SET totalGerado = totalGerado + vValor;
    END IF;
  END LOOP;
  CLOSE cClientes;

  IF vProprio = 1 THEN
    COMMIT;
  END IF;
END$$

-- Settles one payment pInc of mobile collection batch pLote: claimed first (baixado 'N' to 'S'), so a
-- payment is posted once whatever the number of workstations; a payment already settled is skipped
-- without error. The amount pays the customer's open instalments in due-date order (each whole while
-- it lasts, the rest on account on the next one), with the columns and the s<doc>s marker a receipt
-- writes; instalments a workstation has marked for a receipt in progress are left alone. The money
-- goes to the till under a receipt document (dpfinanceiro "Recebimento", cash) numbered by the key of
-- its insert, and the payment row takes that document and today's date. What is paid above the open
-- debt it may settle becomes the customer's credit balance ("Recebimento AV" in contaspagar, under the
-- receipt document, as an over-payment at the receipt screen does), so the whole amount in the till is
-- credited to him. One transaction: its own when called outside one, the caller's otherwise.
CREATE OR REPLACE PROCEDURE QuitarDebitoClientePorValor(IN pCodigo VARCHAR(20), IN pLote VARCHAR(20),
                                                        IN pInc VARCHAR(20), IN pIp VARCHAR(15),
                                                        IN pFilial VARCHAR(5), IN pValor DECIMAL(15,4),
                                                        IN pOperador VARCHAR(10))
BEGIN
  DECLARE vProprio INT DEFAULT 0;
  DECLARE vFim INT DEFAULT 0;
  DECLARE vCodigo INT DEFAULT 0;
  DECLARE vDoc INT DEFAULT 0;
  DECLARE vParcela BIGINT DEFAULT 0;
  DECLARE vAtual DECIMAL(15,4) DEFAULT 0;
  DECLARE vResto DECIMAL(15,4) DEFAULT 0;
  DECLARE vPagar DECIMAL(15,4) DEFAULT 0;
  DECLARE vNome VARCHAR(50) DEFAULT '';
  DECLARE vTrava INT DEFAULT 0;
  DECLARE vGrupo VARCHAR(15) DEFAULT '';
  DECLARE cParcelas CURSOR FOR
    SELECT inc, valoratual FROM crmovclientes
     WHERE codigo = vCodigo AND valoratual > 0 AND quitado <> 'S'
     ORDER BY vencimento, inc;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFim = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vProprio = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;

  SET vCodigo = CAST(pCodigo AS SIGNED);
  IF @@in_transaction = 0 THEN
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    SET vProprio = 1;
  END IF;

  UPDATE retornorecebimento SET baixado = 'S'
   WHERE inc = CAST(pInc AS SIGNED) AND contrecebimento = CAST(pLote AS SIGNED) AND codigofilial = pFilial
     AND baixado = 'N';
  IF ROW_COUNT() = 1 THEN
    -- The customer's open rows, locked until the end: a receipt on another workstation waits.
    SELECT COUNT(*) INTO vTrava FROM crmovclientes WHERE codigo = vCodigo AND valoratual > 0 FOR UPDATE;
    SELECT nome INTO vNome FROM clientes WHERE codigo = vCodigo;
    INSERT INTO contdocs (ip, codigofilial, data, dataexe, totalbruto, desconto, encargos, vrjuros, total, nome,
                          codigocliente, operador, dpfinanceiro, tipopagamento, historico, concluido, hora)
    VALUES (pIp, pFilial, CURRENT_DATE, CURRENT_DATE, pValor, 0, 0, 0, pValor, vNome, vCodigo, pOperador,
            'Recebimento', 'DH', CONCAT('Mobile ', pLote), 'N', CURRENT_TIME);
    SET vDoc = LAST_INSERT_ID();
    UPDATE contdocs SET documento = vDoc WHERE inc = vDoc;

    SET vResto = pValor;
    OPEN cParcelas;
    laco: LOOP
      IF vResto <= 0 THEN
        LEAVE laco;
      END IF;
      SET vFim = 0;
      FETCH cParcelas INTO vParcela, vAtual;
      IF vFim = 1 THEN
        LEAVE laco;
      END IF;
      SET vPagar = LEAST(vResto, vAtual);
      UPDATE crmovclientes
         SET valorpago = vPagar, vrjuros = 0, valorcorrigido = valoratual,
             ultvaloratual = valoratual,
             valoratual = valorcorrigido - valorpago,
             valorcorrigido = valorcorrigido - valorpago,
             datapagamento = CURRENT_DATE,
             ultvencimento = datacalcjuros,
             datacalcjuros = CURRENT_DATE,
             ultporconta = porconta,
             porconta = valorpago + porconta,
             vrultpagamento = valorpago,
             ultjurospago = jurospago,
             jurospago = jurospago + vrjuros,
             ultcaprec = vrcapitalrec,
             vrcapitalrec = porconta - jurospago,
             ultjurosacumulado = jurosacumulado,
             desconto = 0,
             jurosacumulado = valoratual - valor + vrcapitalrec,
             tipopagamento = 'DH',
             filialpagamento = pFilial,
             sequencia = CONCAT('s', vDoc, IF(sequencia IN ('', '0'), '', sequencia), 's')
       WHERE inc = vParcela;
      SET vResto = vResto - vPagar;
    END LOOP;
    CLOSE cParcelas;

    -- The excess over the open debt: the customer's credit balance.
    IF vResto > 0 THEN
      SELECT COALESCE(MAX(grupo), '') INTO vGrupo FROM filiais WHERE codigofilial = pFilial;
      INSERT INTO contaspagar (codigofilial, documento, empresa, valor, data, datadocumento, vencimento, historico,
                               recebida, grupo, setor, subsetor, despesa, operadorlancamento, nrparcela,
                               codigocliente, nomecliente, interpolador, quitado, cancelado)
      VALUES (LEFT(pFilial, 5), vDoc, LEFT(vNome, 50), vResto, CURRENT_DATE, CURRENT_DATE, CURRENT_DATE,
              'Recebimento AV', 'S', vGrupo, '', '', 'N', pOperador, '1/1', vCodigo, vNome, vDoc, 'N', 'N');
    END IF;

    INSERT INTO caixa (CodigoFilial, EnderecoIP, nome, codigocliente, valor, documento, dataexe, data,
                       vencimento, tipopagamento, operador, dpfinanceiro, historico)
    VALUES (pFilial, pIp, vNome, vCodigo, pValor, vDoc, CURRENT_DATE, CURRENT_DATE, CURRENT_DATE, 'DH',
            pOperador, 'Recebimento', CONCAT('Mobile ', pLote));

    UPDATE clientes
       SET ultvrpago = pValor, ultpagamento = CURRENT_DATE,
           debito = (SELECT COALESCE(SUM(m.valoratual - m.jurosacumulado), 0)
                       FROM crmovclientes m WHERE m.codigo = vCodigo AND m.valoratual > 0)
     WHERE codigo = vCodigo;
    UPDATE retornorecebimento SET documentobaixa = vDoc, databaixa = CURRENT_DATE
     WHERE inc = CAST(pInc AS SIGNED);
    UPDATE contdocs SET concluido = 'S' WHERE inc = vDoc;
  END IF;

  IF vProprio = 1 THEN
    COMMIT;
  END IF;
END$$

DELIMITER ;
