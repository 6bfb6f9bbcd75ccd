-- Banks, cheques and cards: the company's bank accounts and their movements, and the cheque and card
-- receivables the cash desk and the receipts recorded, until they are deposited, passed on or returned.
-- The four tables were created, with the columns read so far, by the till closing (contasbanco,
-- movcontasbanco) and by the sale recording (cheques, movcartoes); this file completes them.

DELIMITER $$

-- A CORRENTE and a POUPANÇA account may share a number, so the account register is keyed by a
-- generated id_conta and the number only indexed. Databases made before are brought up to date.
CREATE OR REPLACE PROCEDURE ChavearContasBanco()
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.columns
                  WHERE table_schema = DATABASE() AND table_name = 'contasbanco' AND column_name = 'id_conta') THEN
    ALTER TABLE contasbanco
      DROP PRIMARY KEY,
      ADD COLUMN id_conta INT NOT NULL AUTO_INCREMENT PRIMARY KEY FIRST,
      ADD KEY ix_contasbanco_conta (conta);
  END IF;
END$$

DELIMITER ;

CALL ChavearContasBanco();

ALTER TABLE contasbanco
  ADD COLUMN IF NOT EXISTS banco VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigobanco INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS agencia VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tipo VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS limite DECIMAL(14,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  -- The company group (filiais.grupo), as wide as the branches' own column.
  ADD COLUMN IF NOT EXISTS grupo VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigocedente VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS convenio VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cobrebemvariacaocarteira VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cobrebeminicionumero VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cobrebemfimnumero VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cobrebemproximonumero INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cobrebemlayoutboleto VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS gerarremessa CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS percentualmulta DECIMAL(6,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS percentualjuros DECIMAL(6,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS jurosdeumdia DECIMAL(14,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS diasdesconto INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS percentualdesconto DECIMAL(14,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS diasdesconto2 INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS percentualdesconto2 DECIMAL(14,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS especie VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS aceite CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS valorabatimento DECIMAL(14,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS diasparaprotesto INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ultremessa INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS layoutremessa VARCHAR(20) NOT NULL DEFAULT '',
  ADD KEY IF NOT EXISTS ix_contasbanco_grupo (grupo);

-- One row per credit or debit; a balance is always summed from them. Rows are only inserted and
-- deleted. grupo is written by the manual entries.
ALTER TABLE movcontasbanco
  ADD COLUMN IF NOT EXISTS grupo VARCHAR(15) NOT NULL DEFAULT '',
  MODIFY COLUMN historico VARCHAR(100) NOT NULL DEFAULT '',
  MODIFY COLUMN operador VARCHAR(30) NOT NULL DEFAULT '',
  MODIFY COLUMN cheque DECIMAL(20,0) NOT NULL DEFAULT 0,
  ADD KEY IF NOT EXISTS ix_movcontasbanco_interpolador (interpolador);
-- The bank of the account a movement is on, where the road that wrote it knows it (the till closing's
-- slips, the manual entries): an account is known by bank and number. 0: the account of that number at
-- any bank (the movements written before, and the roads that name the number only).
ALTER TABLE movcontasbanco ADD COLUMN IF NOT EXISTS codigobanco INT NOT NULL DEFAULT 0 AFTER conta;

-- Cheques received: marks per workstation (marcado, ip), the flags of their life (depositado,
-- repassado, semfundo) and what the deposit, pass-on, return, extension and discount write.
ALTER TABLE cheques
  CHANGE COLUMN IF EXISTS inc id BIGINT NOT NULL AUTO_INCREMENT,
  MODIFY COLUMN cheque VARCHAR(10) NOT NULL DEFAULT '',
  MODIFY COLUMN nomecheque VARCHAR(50) NOT NULL DEFAULT '',
  MODIFY COLUMN cpfcheque VARCHAR(18) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS vencimentooriginal DATE NULL,
  ADD COLUMN IF NOT EXISTS dataprorrogacao DATE NULL,
  ADD COLUMN IF NOT EXISTS operadorprorrogacao VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS vendedor VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS observacao VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS marcado CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ip VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS depositado CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS repassado CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS semfundo CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS datarepasse DATE NULL,
  ADD COLUMN IF NOT EXISTS destinatario VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS contabancaria VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS datadevolvido DATE NULL,
  ADD COLUMN IF NOT EXISTS tipo VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS operador VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS interpolador VARCHAR(8) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS interpoladorant VARCHAR(8) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS datatroca DATE NULL,
  ADD COLUMN IF NOT EXISTS taxadesconto DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valordesconto DECIMAL(10,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS historico VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS datadesconto DATE NULL,
  ADD COLUMN IF NOT EXISTS comissaopaga CHAR(1) NOT NULL DEFAULT '',
  ADD KEY IF NOT EXISTS ix_cheques_receber (codigofilial, depositado, repassado, vencimento),
  ADD KEY IF NOT EXISTS ix_cheques_marcas (ip, marcado),
  ADD KEY IF NOT EXISTS ix_cheques_marcados (marcado, codigofilial),
  ADD KEY IF NOT EXISTS ix_cheques_cliente (codigocliente, vencimento),
  ADD KEY IF NOT EXISTS ix_cheques_interpolador (interpolador);

-- Card, voucher, financing-agent and finance-company receivables, open ("N") until the administrator
-- pays; marks per workstation as the cheques'.
ALTER TABLE movcartoes
  CHANGE COLUMN IF EXISTS inc id BIGINT NOT NULL AUTO_INCREMENT,
  ADD COLUMN IF NOT EXISTS historico VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS taxadesconto DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS autorizacao VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS vendedor VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS comissaopaga CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS depositado CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS datadeposito DATE NULL,
  ADD COLUMN IF NOT EXISTS interpolador VARCHAR(8) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tipo VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS marcado CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ip VARCHAR(15) NOT NULL DEFAULT '',
  ADD KEY IF NOT EXISTS ix_movcartoes_receber (codigofilial, depositado, vencimento),
  ADD KEY IF NOT EXISTS ix_movcartoes_marcas (ip, marcado),
  ADD KEY IF NOT EXISTS ix_movcartoes_marcados (marcado, codigofilial),
  ADD KEY IF NOT EXISTS ix_movcartoes_numero (numero),
  ADD KEY IF NOT EXISTS ix_movcartoes_interpolador (interpolador);

-- A debit generation in progress names its customer; the boleto issue refuses to run meanwhile.
ALTER TABLE processo
  ADD COLUMN IF NOT EXISTS cliente VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigocliente INT NOT NULL DEFAULT 0;

-- Batches: one row per posting that closes a set of receivables at once (a deposit, a pass-on, a
-- returned cheque, a card settlement by a product return), with its total and its batch key. Rows are
-- only inserted; a reversal of a batch writes a counter-row of minus the batch's value whose estornado
-- holds the reversed key, unique, so a batch is reversed once.
CREATE TABLE IF NOT EXISTS dbcheques (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  id VARCHAR(15) NOT NULL DEFAULT '',
  valor DECIMAL(14,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  interpolador VARCHAR(8) NOT NULL DEFAULT '',
  contabancaria VARCHAR(20) NOT NULL DEFAULT '',
  historico VARCHAR(20) NOT NULL DEFAULT '',
  tipopagamento VARCHAR(2) NOT NULL DEFAULT '',
  datadeposito DATE NULL,
  despesas DECIMAL(12,2) NOT NULL DEFAULT 0,
  estornado VARCHAR(8) NULL,
  UNIQUE KEY uq_dbcheques_estornado (estornado),
  KEY ix_dbcheques_interpolador (interpolador),
  KEY ix_dbcheques_data (codigofilial, data),
  KEY ix_dbcheques_operador (operador, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS dbcartoes (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  id VARCHAR(15) NOT NULL DEFAULT '',
  valor DECIMAL(14,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  interpolador VARCHAR(8) NOT NULL DEFAULT '',
  contabancaria VARCHAR(20) NOT NULL DEFAULT '',
  historico VARCHAR(20) NOT NULL DEFAULT '',
  tipopagamento VARCHAR(2) NOT NULL DEFAULT '',
  datadeposito DATE NULL,
  despesas DECIMAL(12,2) NOT NULL DEFAULT 0,
  estornado VARCHAR(8) NULL,
  UNIQUE KEY uq_dbcartoes_estornado (estornado),
  KEY ix_dbcartoes_interpolador (interpolador),
  KEY ix_dbcartoes_data (codigofilial, data),
  KEY ix_dbcartoes_operador (operador, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The statement reads the owner's index on account, date and amounts; this older copy of its first
-- two columns is dropped.
ALTER TABLE movcontasbanco DROP KEY IF EXISTS ix_movcontasbanco_extrato;

DELIMITER $$

-- The postings that close receivables and their reversals. Each runs in the caller's transaction when
-- one is open, otherwise in its own, rolled back whole on any error (the error then reaches the caller
-- unchanged). Every row a posting writes carries one new batch key.

-- A new batch key: the server's counter in base 36, upper case, eight characters (core/Interpolador.h).
CREATE OR REPLACE PROCEDURE BancoNovaChave(OUT p_chave VARCHAR(8))
BEGIN
  INSERT INTO interpoladores () VALUES ();
  SET p_chave = LPAD(UPPER(CONV(LAST_INSERT_ID(), 10, 36)), 8, '0');
  DELETE FROM interpoladores WHERE id = LAST_INSERT_ID();
END$$

-- A closed return's products back in the branch's stock, called inside a posting's transaction. The
-- return is claimed first (finalizada 'S' only where it was not), so its products come back once;
-- the stock is summed per product, so several rows of one product all count; the return's rows take
-- the product's situacao, the sale gets negative copies of the returned items and the till a "DV"
-- line of p_valor. Only the closed rows (encerrado 'S') count: a row typed after the return was closed
-- was never valued. p_tabela names the branch's products table: produtos or produtosfilial.
-- p_feito: 1 when the products came back, 0 when the return was already used (nothing written).
CREATE OR REPLACE PROCEDURE BancoDevolverProdutos(
  IN p_numero VARCHAR(20), IN p_filial VARCHAR(5), IN p_ip VARCHAR(15), IN p_operador VARCHAR(10),
  IN p_tabela VARCHAR(14), IN p_valor DECIMAL(15,4), IN p_vendedor VARCHAR(10), IN p_historico VARCHAR(40),
  OUT p_feito INT)
BEGIN
  UPDATE devolucao SET finalizada = 'S' WHERE numero = p_numero AND encerrado = 'S' AND finalizada <> 'S';
  SET p_feito = IF(ROW_COUNT() > 0, 1, 0);
  IF p_feito = 1 THEN
    IF p_tabela = 'produtosfilial' THEN
      UPDATE produtosfilial p
        JOIN (SELECT codigo, SUM(quantidade) AS q FROM devolucao WHERE numero = p_numero AND encerrado = 'S' GROUP BY codigo) d
          ON d.codigo = p.codigo
         SET p.quantidade = p.quantidade + d.q
       WHERE p.codigofilial = p_filial;
      UPDATE devolucao d JOIN produtosfilial p ON p.codigo = d.codigo AND p.codigofilial = p_filial
         SET d.situacao = p.situacao
       WHERE d.numero = p_numero AND d.encerrado = 'S';
    ELSE
      UPDATE produtos p
        JOIN (SELECT codigo, SUM(quantidade) AS q FROM devolucao WHERE numero = p_numero AND encerrado = 'S' GROUP BY codigo) d
          ON d.codigo = p.codigo
         SET p.quantidade = p.quantidade + d.q
       WHERE p.codigofilial = p_filial;
      UPDATE devolucao d JOIN produtos p ON p.codigo = d.codigo AND p.codigofilial = p_filial
         SET d.situacao = p.situacao
       WHERE d.numero = p_numero AND d.encerrado = 'S';
    END IF;
    INSERT INTO venda (codigofilial, id, operador, codigo, produto, quantidade, preco, precooriginal, customedio,
                       total, vendedor, comissao, data, custo, grupo, subgrupo, situacao)
      SELECT p_filial, p_ip, p_operador, codigo, produto, quantidade * -1, preco * -1, precooriginal * -1,
             customedio * -1, total * -1, vendedor, comissao, CURDATE(), custo * -1, grupo, subgrupo, situacao
        FROM devolucao
       WHERE numero = p_numero AND encerrado = 'S'
       ORDER BY inc;
    INSERT INTO caixa (EnderecoIP, codigofilial, valor, dataexe, data, tipopagamento, encargos, vrdesconto,
                       operador, vendedor, historico)
      VALUES (p_ip, p_filial, p_valor, CURDATE(), CURDATE(), 'DV', 0, 0, p_operador, p_vendedor, p_historico);
  END IF;
END$$

-- Deposits the cheques workstation p_ip marked into account p_conta, or, with a return's number in
-- p_devolucao, settles them by that return ("DV": no bank credit, no batch row; with p_baixar 'S' the
-- return's products come back). The cheques claimed are those marked by p_ip and still open, locked
-- until the end; every amount is their sum. Each resolves the pendency of its return when it had come
-- back unpaid and lowers its customer's cheque debt by its valor while that debt is above 0.00; it is
-- closed with depositado 'S', semfundo 'N' and the server's date. The bank credit carries p_data (the
-- working date), the batch row ("Depositados") the server's date.
-- Returns one row: linhas (0: nothing open was marked, nothing written), total, interpolador and
-- produtos (1 when the return's products came back).
CREATE OR REPLACE PROCEDURE BancoDepositarCheques(
  IN p_ip VARCHAR(15), IN p_operador VARCHAR(10), IN p_filial VARCHAR(5), IN p_data DATE,
  IN p_conta VARCHAR(20), IN p_devolucao VARCHAR(20), IN p_baixar CHAR(1), IN p_vendedor VARCHAR(10),
  IN p_tabela VARCHAR(14))
BEGIN
  DECLARE v_propria INT DEFAULT 0;
  DECLARE v_n INT DEFAULT 0;
  DECLARE v_total DECIMAL(18,4) DEFAULT 0;
  DECLARE v_chave VARCHAR(8) DEFAULT '';
  DECLARE v_produtos INT DEFAULT 0;
  DECLARE v_dv INT DEFAULT 0;
  DECLARE v_conta VARCHAR(20) DEFAULT '';
  DECLARE v_fim INT DEFAULT 0;
  DECLARE v_valor DECIMAL(15,4);
  DECLARE v_semfundo CHAR(1);
  DECLARE v_anterior VARCHAR(8);
  DECLARE v_cliente INT;
  DECLARE cur CURSOR FOR
    SELECT valor, semfundo, interpolador, codigocliente FROM cheques
     WHERE marcado = 'X' AND ip = p_ip AND depositado <> 'S' AND repassado <> 'S'
     ORDER BY id FOR UPDATE;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fim = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_propria = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF @@in_transaction = 0 THEN
    SET v_propria = 1;
    START TRANSACTION;
  END IF;
  SET v_dv = IF(TRIM(p_devolucao) <> '', 1, 0);
  SET v_conta = IF(v_dv = 1, '', TRIM(p_conta));

  -- The claim: this workstation's marked cheques still open, locked until the end.
  SELECT COUNT(*) INTO v_n FROM (SELECT id FROM cheques
     WHERE marcado = 'X' AND ip = p_ip AND depositado <> 'S' AND repassado <> 'S' FOR UPDATE) m;
  IF v_n > 0 THEN
    CALL BancoNovaChave(v_chave);
    OPEN cur;
    cheque: LOOP
      FETCH cur INTO v_valor, v_semfundo, v_anterior, v_cliente;
      IF v_fim = 1 THEN
        LEAVE cheque;
      END IF;
      IF v_semfundo = 'S' THEN
        UPDATE pendencias SET resolvido = 'S', operador = p_operador, dataresolucao = CURDATE()
         WHERE interpolador = v_anterior AND interpolador <> '';
      END IF;
      UPDATE clientes SET debitoch = debitoch - v_valor WHERE codigo = v_cliente AND debitoch > 0.00;
    END LOOP;
    CLOSE cur;
    UPDATE cheques
       SET depositado = 'S', semfundo = 'N', datarepasse = CURDATE(), destinatario = LEFT(v_conta, 3),
           operador = p_operador, contabancaria = v_conta, interpolador = v_chave,
           tipo = IF(v_dv = 1, 'DV', tipo)
     WHERE marcado = 'X' AND ip = p_ip AND depositado <> 'S' AND repassado <> 'S';
    SELECT COUNT(*), IFNULL(SUM(valorcheque), 0) INTO v_n, v_total FROM cheques WHERE interpolador = v_chave;
    IF v_dv = 0 THEN
      INSERT INTO movcontasbanco (conta, movimento, valorcredito, data, historico, codigofilial, operador,
                                  interpolador)
        VALUES (v_conta, 'credito', v_total, p_data, 'Crédito de cheques', p_filial, p_operador, v_chave);
      INSERT INTO dbcheques (codigofilial, valor, data, operador, interpolador, contabancaria, historico)
        VALUES (p_filial, v_total, CURDATE(), p_operador, v_chave, v_conta, 'Depositados');
    ELSEIF p_baixar = 'S' AND v_total > 0 THEN
      CALL BancoDevolverProdutos(TRIM(p_devolucao), p_filial, p_ip, p_operador, p_tabela, v_total, p_vendedor, '',
                                 v_produtos);
    END IF;
  END IF;
  IF v_propria = 1 THEN
    COMMIT;
  END IF;
  SELECT v_n AS linhas, v_total AS total, v_chave AS interpolador, v_produtos AS produtos;
END$$

-- Deposits the card receivables workstation p_ip marked into account p_conta on p_data, or, with a
-- return's number in p_devolucao, settles them by that return ("DV"). The receivables claimed are those
-- marked by p_ip and still open, locked until the end; every amount is their sum. The administrator's
-- fee is taken per receivable from its brand (four decimals) and the sum rounded to cents: the deposit
-- credits the total less the fee and writes the batch row (dbcartoes) of the total with the fee as
-- despesas; a settlement that takes the products back (p_baixar 'S') writes a "DV" batch row. A fee
-- above zero is an expense of p_conta_desp / p_subconta_desp, so credit and expense add up to the total.
-- Returns one row: linhas, total, taxa, interpolador, produtos.
CREATE OR REPLACE PROCEDURE BancoDepositarCartoes(
  IN p_ip VARCHAR(15), IN p_operador VARCHAR(10), IN p_grupo VARCHAR(15), IN p_filial VARCHAR(5),
  IN p_data DATE, IN p_conta VARCHAR(20), IN p_devolucao VARCHAR(20), IN p_baixar CHAR(1),
  IN p_tabela VARCHAR(14), IN p_conta_desp VARCHAR(5), IN p_subconta_desp VARCHAR(5),
  IN p_descricao_conta VARCHAR(60), IN p_descricao_subconta VARCHAR(60))
BEGIN
  DECLARE v_propria INT DEFAULT 0;
  DECLARE v_n INT DEFAULT 0;
  DECLARE v_total DECIMAL(18,4) DEFAULT 0;
  DECLARE v_taxa DECIMAL(18,2) DEFAULT 0;
  DECLARE v_chave VARCHAR(8) DEFAULT '';
  DECLARE v_produtos INT DEFAULT 0;
  DECLARE v_dv INT DEFAULT 0;
  DECLARE v_conta VARCHAR(20) DEFAULT '';
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_propria = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF @@in_transaction = 0 THEN
    SET v_propria = 1;
    START TRANSACTION;
  END IF;
  SET v_dv = IF(TRIM(p_devolucao) <> '', 1, 0);
  SET v_conta = TRIM(p_conta);

  SELECT COUNT(*) INTO v_n FROM (SELECT id FROM movcartoes
     WHERE marcado = 'X' AND ip = p_ip AND depositado <> 'S' FOR UPDATE) m;
  IF v_n > 0 THEN
    CALL BancoNovaChave(v_chave);
    UPDATE movcartoes SET depositado = 'S', datadeposito = p_data, interpolador = v_chave,
                          tipo = IF(v_dv = 1, 'DV', tipo)
     WHERE marcado = 'X' AND ip = p_ip AND depositado <> 'S';
    SELECT COUNT(*), IFNULL(SUM(m.valor), 0),
           ROUND(IFNULL(SUM(ROUND(m.valor * IFNULL((SELECT k.taxaadministracao FROM cartoes k
                                                      WHERE k.descricao = m.cartao ORDER BY k.id LIMIT 1), 0)
                                  / 100, 4)), 0), 2)
      INTO v_n, v_total, v_taxa
      FROM movcartoes m WHERE m.interpolador = v_chave;
    IF v_dv = 0 THEN
      INSERT INTO movcontasbanco (conta, movimento, valorcredito, data, historico, codigofilial, operador,
                                  interpolador)
        VALUES (v_conta, 'credito', v_total - v_taxa, p_data, 'crédito de cartão', p_filial, p_operador, v_chave);
      INSERT INTO dbcartoes (codigofilial, valor, datadeposito, operador, interpolador, contabancaria, data,
                             despesas)
        VALUES (p_filial, v_total, p_data, p_operador, v_chave, v_conta, CURDATE(), v_taxa);
    ELSEIF p_baixar = 'S' AND v_total > 0 THEN
      CALL BancoDevolverProdutos(TRIM(p_devolucao), p_filial, p_ip, p_operador, p_tabela, v_total, '',
                                 'DV - Cartao Credito ', v_produtos);
      IF v_produtos = 1 THEN
        INSERT INTO dbcartoes (codigofilial, valor, data, operador, interpolador, tipopagamento)
          VALUES (p_filial, v_total, p_data, p_operador, v_chave, 'DV');
      END IF;
    END IF;
    IF v_taxa > 0 THEN
      INSERT INTO movdespesas (id, grupo, codigofilial, data, valor, conta, subconta, despesa, operador, historico,
                               descricaoconta, descricaosubconta, sangria, interpolador)
        VALUES (p_ip, p_grupo, p_filial, CURDATE(), v_taxa, p_conta_desp, p_subconta_desp,
                IFNULL((SELECT despesa FROM despesasub WHERE idconta = p_conta_desp AND idsubconta = p_subconta_desp
                          AND codigofilial = p_filial LIMIT 1), ''),
                p_operador, 'Taxa Cartão de Crédito', p_descricao_conta, p_descricao_subconta, 'N', v_chave);
    END IF;
  END IF;
  IF v_propria = 1 THEN
    COMMIT;
  END IF;
  SELECT v_n AS linhas, v_total AS total, v_taxa AS taxa, v_chave AS interpolador, v_produtos AS produtos;
END$$

-- Deletes bank movement p_inc and reverses every row of its posting, found by the posting's batch key:
-- card receivables and cheques open again (a returned cheque's debit puts the cheque back to its
-- deposit and takes its value off the customer's cheque debt again), the batches, pendencies, expenses and revenues of the key deleted, its bills open again. A
-- movement without a key is deleted alone. Refused, nothing written: a movement gone, one of a day other
-- than p_data, a payables movement ("CP").
-- Returns one row: recusa, empty when deleted, else NaoExiste, OutroDia or ContaPaga.
CREATE OR REPLACE PROCEDURE BancoExcluirMovimento(IN p_inc BIGINT, IN p_data DATE, IN p_operador VARCHAR(10))
BEGIN
  DECLARE v_propria INT DEFAULT 0;
  DECLARE v_achou INT DEFAULT 0;
  DECLARE v_data DATE;
  DECLARE v_historico VARCHAR(100) DEFAULT '';
  DECLARE v_chave VARCHAR(8) DEFAULT '';
  DECLARE v_recusa VARCHAR(10) DEFAULT '';
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_propria = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF @@in_transaction = 0 THEN
    SET v_propria = 1;
    START TRANSACTION;
  END IF;

  SELECT COUNT(*), MAX(data), IFNULL(MAX(historico), ''), IFNULL(TRIM(MAX(interpolador)), '')
    INTO v_achou, v_data, v_historico, v_chave
    FROM (SELECT data, historico, interpolador FROM movcontasbanco WHERE inc = p_inc FOR UPDATE) m;
  IF v_achou = 0 THEN
    SET v_recusa = 'NaoExiste';
  ELSEIF v_data IS NULL OR v_data <> p_data THEN
    SET v_recusa = 'OutroDia';
  ELSEIF BINARY LEFT(v_historico, 2) = 'CP' THEN
    SET v_recusa = 'ContaPaga';
  ELSE
    IF v_chave <> '' THEN
      UPDATE movcartoes SET depositado = 'N' WHERE interpolador = v_chave;
      DELETE FROM dbcartoes WHERE interpolador = v_chave;
      IF LOWER(LEFT(v_historico, 16)) = 'cheque devolvido' THEN
        -- The return is undone whole: the debt it added to the customer goes too.
        UPDATE clientes cl JOIN cheques ch ON ch.codigocliente = cl.codigo
           SET cl.debitoch = cl.debitoch - ch.valor
         WHERE ch.interpolador = v_chave AND ch.semfundo = 'S';
        UPDATE cheques SET repassado = 'N', depositado = 'S', interpolador = interpoladorant, semfundo = 'N'
         WHERE interpolador = v_chave;
      ELSE
        UPDATE cheques SET repassado = 'N', depositado = 'N', semfundo = 'N' WHERE interpolador = v_chave;
      END IF;
      DELETE FROM dbcheques WHERE interpolador = v_chave;
      DELETE FROM pendencias WHERE interpolador = v_chave;
      UPDATE contaspagar SET quitado = 'N', usuario = p_operador WHERE interpolador = v_chave;
      DELETE FROM movdespesas WHERE interpolador = v_chave;
      DELETE FROM movreceitas WHERE interpolador = v_chave;
    END IF;
    DELETE FROM movcontasbanco WHERE inc = p_inc;
  END IF;
  IF v_propria = 1 THEN
    IF v_recusa = '' THEN
      COMMIT;
    ELSE
      ROLLBACK;
    END IF;
  END IF;
  SELECT v_recusa AS recusa;
END$$

-- Reverses the cheque batch of key p_chave once: a counter-row of minus the batch row's own valor whose
-- estornado holds the key (unique: a second reversal cannot be written), the batch's cheques open again
-- and its expense rows deleted.
-- Returns one row: recusa, empty when reversed, else NaoExiste (no batch row of the key) or JaEstornado.
CREATE OR REPLACE PROCEDURE BancoEstornarLoteCheques(IN p_chave VARCHAR(8), IN p_filial VARCHAR(5),
                                                     IN p_operador VARCHAR(10))
BEGIN
  DECLARE v_propria INT DEFAULT 0;
  DECLARE v_n INT DEFAULT 0;
  DECLARE v_valor DECIMAL(14,2) DEFAULT 0;
  DECLARE v_estornos INT DEFAULT 0;
  DECLARE v_recusa VARCHAR(12) DEFAULT '';
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_propria = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF @@in_transaction = 0 THEN
    SET v_propria = 1;
    START TRANSACTION;
  END IF;

  SELECT COUNT(*), IFNULL(SUM(valor), 0) INTO v_n, v_valor
    FROM (SELECT valor FROM dbcheques WHERE interpolador = p_chave AND interpolador <> '' FOR UPDATE) b;
  IF v_n = 0 THEN
    SET v_recusa = 'NaoExiste';
  ELSE
    SELECT COUNT(*) INTO v_estornos FROM (SELECT inc FROM dbcheques WHERE estornado = p_chave FOR UPDATE) e;
    IF v_estornos > 0 THEN
      SET v_recusa = 'JaEstornado';
    ELSE
      INSERT INTO dbcheques (codigofilial, valor, data, operador, estornado)
        VALUES (p_filial, -v_valor, CURDATE(), p_operador, p_chave);
      UPDATE cheques SET repassado = 'N', depositado = 'N' WHERE interpolador = p_chave;
      DELETE FROM movdespesas WHERE interpolador = p_chave;
    END IF;
  END IF;
  IF v_propria = 1 THEN
    IF v_recusa = '' THEN
      COMMIT;
    ELSE
      ROLLBACK;
    END IF;
  END IF;
  SELECT v_recusa AS recusa;
END$$


-- A cheque deposited or passed on that came back unpaid. The cheque is claimed by one conditional
-- update (not yet returned, deposited or passed on), so a second return of it, from any workstation,
-- writes nothing. It takes a new key and keeps the old one in interpoladorant; the bank credit of its
-- deposit, found by that old key alone, is answered by a debit of its valor ("Cheque devolvido " and
-- the holder's name: the statement's deletion recognises it); a pendency and a batch row "Devolvido"
-- carry its valorcheque; its customer's cheque debt grows by its valor. A cheque passed on has no
-- credit and gets no debit. Amounts are read from the cheque's own row.
-- Returns one row: linhas (0: nothing written), valor, valorcheque, interpolador, conta (the account
-- debited, empty when none).
CREATE OR REPLACE PROCEDURE BancoDevolverCheque(IN p_id BIGINT, IN p_operador VARCHAR(10), IN p_filial VARCHAR(5))
BEGIN
  DECLARE v_propria INT DEFAULT 0;
  DECLARE v_n INT DEFAULT 0;
  DECLARE v_chave VARCHAR(8) DEFAULT '';
  DECLARE v_anterior VARCHAR(8) DEFAULT '';
  DECLARE v_valor DECIMAL(18,4) DEFAULT 0;
  DECLARE v_valorcheque DECIMAL(18,4) DEFAULT 0;
  DECLARE v_nome VARCHAR(50) DEFAULT '';
  DECLARE v_cliente INT DEFAULT 0;
  DECLARE v_contabancaria VARCHAR(10) DEFAULT '';
  DECLARE v_conta VARCHAR(20) DEFAULT '';
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_propria = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF @@in_transaction = 0 THEN
    SET v_propria = 1;
    START TRANSACTION;
  END IF;
  CALL BancoNovaChave(v_chave);
  UPDATE cheques
     SET semfundo = 'S', repassado = 'N', depositado = 'N', interpoladorant = interpolador,
         interpolador = v_chave, datadevolvido = CURDATE()
   WHERE id = p_id AND semfundo <> 'S' AND (depositado = 'S' OR repassado = 'S');
  SET v_n = ROW_COUNT();
  IF v_n > 0 THEN
    SELECT interpoladorant, valor, valorcheque, nomecheque, codigocliente, contabancaria
      INTO v_anterior, v_valor, v_valorcheque, v_nome, v_cliente, v_contabancaria
      FROM cheques WHERE id = p_id;
    SELECT IFNULL(MAX(conta), '') INTO v_conta FROM (
      SELECT conta FROM movcontasbanco
       WHERE interpolador = v_anterior AND TRIM(v_anterior) <> ''
       ORDER BY inc LIMIT 1) m;
    IF v_conta <> '' THEN
      INSERT INTO movcontasbanco (conta, movimento, valordebito, data, historico, codigofilial, operador,
                                  interpolador)
        VALUES (v_conta, 'debito', v_valor, CURDATE(), CONCAT('Cheque devolvido ', v_nome), p_filial,
                p_operador, v_chave);
    END IF;
    INSERT INTO pendencias (operador, descricao, data, setor, valor, interpolador)
      VALUES (p_operador, 'Cheque devolvido', CURDATE(), LEFT(CONCAT('Cli: ', SUBSTRING(v_nome, 12)), 60),
              v_valorcheque, v_chave);
    INSERT INTO dbcheques (codigofilial, valor, data, operador, interpolador, contabancaria, historico)
      VALUES (p_filial, v_valorcheque, CURDATE(), p_operador, v_chave, v_contabancaria, 'Devolvido');
    UPDATE clientes SET debitoch = debitoch + v_valor WHERE codigo = v_cliente;
  END IF;
  IF v_propria = 1 THEN
    COMMIT;
  END IF;
  SELECT v_n AS linhas, v_valor AS valor, v_valorcheque AS valorcheque, IF(v_n > 0, v_chave, '') AS interpolador,
         v_conta AS conta;
END$$

DELIMITER ;

-- Boletos reported paid in the banks' CNAB 240 return files, one row per payment. A file is known by
-- its bank and its sequence number (idarquivo, the header's NSA). sequenciainc is the one open
-- instalment the boleto number matched at import (0: none, or several); only matched rows are settled.
CREATE TABLE IF NOT EXISTS retornoboleto (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  banco VARCHAR(3) NOT NULL DEFAULT '',
  codigocliente INT NOT NULL DEFAULT 0,
  nome VARCHAR(50) NOT NULL DEFAULT '',
  documento VARCHAR(20) NOT NULL DEFAULT '',
  vencimento DATE NULL,
  valor DECIMAL(12,2) NOT NULL DEFAULT 0,
  juros DECIMAL(10,2) NOT NULL DEFAULT 0,
  descontos DECIMAL(10,2) NOT NULL DEFAULT 0,
  tarifa DECIMAL(10,2) NOT NULL DEFAULT 0,
  valorpago DECIMAL(12,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  baixado CHAR(1) NOT NULL DEFAULT 'N',
  idarquivo INT NOT NULL DEFAULT 0,
  valorcreditado DECIMAL(12,2) NOT NULL DEFAULT 0,
  interpolador VARCHAR(8) NOT NULL DEFAULT '',
  documentobaixa INT NOT NULL DEFAULT 0,
  databaixa DATE NULL,
  valororiginal DECIMAL(12,2) NOT NULL DEFAULT 0,
  sequenciainc BIGINT NOT NULL DEFAULT 0,
  KEY ix_retornoboleto_arquivo (banco, idarquivo),
  KEY ix_retornoboleto_baixado (baixado, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Titles sent to collection through the collection component, one per instalment. marcado is the
-- mark of the workstation named by ip: a workstation prints, sends and unmarks only its own titles.
CREATE TABLE IF NOT EXISTS remessa (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  documento INT NOT NULL DEFAULT 0,
  codigocliente INT NOT NULL DEFAULT 0,
  parcela INT NOT NULL DEFAULT 0,
  nossonumero VARCHAR(20) NOT NULL DEFAULT '',
  situacao INT NOT NULL DEFAULT 1,
  datavencimento DATE NULL,
  dataprocessamento DATE NULL,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  marcado CHAR(1) NOT NULL DEFAULT 'N',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  remessa INT NOT NULL DEFAULT 0,
  dataremessa DATE NULL,
  baixado INT NOT NULL DEFAULT 0,
  databaixa DATE NULL,
  datapago DATE NULL,
  jurosrecebidos DECIMAL(9,2) NOT NULL DEFAULT 0,
  descontoconcedido DECIMAL(9,2) NOT NULL DEFAULT 0,
  valorpago DECIMAL(9,2) NOT NULL DEFAULT 0,
  dataaceite DATE NULL,
  dataprotesto DATE NULL,
  dataliquidado DATE NULL,
  datacancelamento DATE NULL,
  KEY ix_remessa_documento (documento),
  KEY ix_remessa_nossonumero (nossonumero),
  KEY ix_remessa_processamento (dataprocessamento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE remessa ADD COLUMN IF NOT EXISTS ip VARCHAR(15) NOT NULL DEFAULT '' AFTER marcado;
ALTER TABLE retornoboleto
  ADD COLUMN IF NOT EXISTS banco VARCHAR(3) NOT NULL DEFAULT '' AFTER ip,
  ADD COLUMN IF NOT EXISTS sequenciainc BIGINT NOT NULL DEFAULT 0;
-- The CNAB 400 return read through the collection component writes its payments here too, known by
-- the file's digest (arquivo; empty for the CNAB 240 files, known by bank and NSA): the settlement of
-- one road takes only its own rows.
ALTER TABLE retornoboleto
  ADD COLUMN IF NOT EXISTS arquivo VARCHAR(40) NOT NULL DEFAULT '',
  ADD INDEX IF NOT EXISTS ix_retornoboleto_digest (arquivo);

-- Returns and the settlement by boleto number look instalments up by their boleto number.
ALTER TABLE crmovclientes ADD INDEX IF NOT EXISTS ix_crmovclientes_bloquete (bloquete, valoratual);

-- The account that numbered an instalment's slip (contasbanco.conta; empty: no slip, or one numbered
-- before accounts were kept): the slip's whole nosso número is that account's of the sequence in
-- bloquete, and a bank's return matches the instalment by both. A returned payment keeps the account
-- it was matched on, and so does the till's line of its receipt.
ALTER TABLE crmovclientes
  ADD COLUMN IF NOT EXISTS contaboleto VARCHAR(20) NOT NULL DEFAULT '',
  ADD INDEX IF NOT EXISTS ix_crmovclientes_contaboleto (contaboleto, bloquete);
-- An account is known by its bank and its number: the same number typed at two banks is two accounts.
-- bancoboleto is the bank of contaboleto (contasbanco.codigobanco); 0: not known (a slip numbered before
-- the banks were kept, and a number registered at two banks then), the account of that number at any bank.
ALTER TABLE crmovclientes ADD COLUMN IF NOT EXISTS bancoboleto INT NOT NULL DEFAULT 0 AFTER contaboleto;
CALL CompletarColunasComo('crmovclientespagas', 'crmovclientes');
-- The slips numbered before and the branches' accounts take the bank of their account's number while
-- only one bank has that number.
UPDATE crmovclientes m
  JOIN (SELECT conta, MIN(codigobanco) AS banco FROM contasbanco GROUP BY conta
        HAVING COUNT(DISTINCT codigobanco) = 1) k ON k.conta = m.contaboleto
   SET m.bancoboleto = k.banco
 WHERE m.bancoboleto = 0 AND m.contaboleto <> '';
UPDATE crmovclientespagas m
  JOIN (SELECT conta, MIN(codigobanco) AS banco FROM contasbanco GROUP BY conta
        HAVING COUNT(DISTINCT codigobanco) = 1) k ON k.conta = m.contaboleto
   SET m.bancoboleto = k.banco
 WHERE m.bancoboleto = 0 AND m.contaboleto <> '';
UPDATE filiais f
  JOIN (SELECT conta, MIN(codigobanco) AS banco FROM contasbanco GROUP BY conta
        HAVING COUNT(DISTINCT codigobanco) = 1) k ON k.conta = f.conta
   SET f.bancoconta = k.banco
 WHERE f.bancoconta = 0 AND f.conta <> '';
ALTER TABLE crmovclientespagas ADD INDEX IF NOT EXISTS ix_crmovclientespagas_contaboleto (contaboleto, bloquete);
-- bloquete: at import, the boleto number of the one slip the payment's whole number names among the
-- accounts of its bank (with conta), by which the file is matched in one statement.
ALTER TABLE retornoboleto
  ADD COLUMN IF NOT EXISTS conta VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS restante DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bloquete VARCHAR(20) NOT NULL DEFAULT '',
  ADD INDEX IF NOT EXISTS ix_retornoboleto_parcela (sequenciainc, baixado);

DELIMITER $$

-- Settles the returned boletos matched at import and still pending: claims them for this batch key by
-- one conditional UPDATE (a second workstation at the same moment claims none of them), then pays each
-- claimed row's instalment by what the bank says was paid, and for each customer and bank account of the
-- rows that paid something posts one receipt document "BL" (the customer's, its total what was applied
-- to that account's slips, concluded: the till's closing finds no unfinished document), rewrites the
-- customer's debt and writes the cash line of that receipt: the amount applied, with the bank's fee,
-- naming the account (bank and number) the slips were issued and returned on, to which the till's
-- closing credits it. What the bank paid towards the slip's value (paid, less interest, plus the
-- discount granted) settles the instalment in full when it covers what is open (the assignments in
-- this order); less pays it in part as a receipt on account does, the rest left open and unmarked, and
-- the returned row keeps what stays open (restante). A row that pays nothing (0.00, or an instalment
-- paid meanwhile at the till or by another return) is settled with documentobaixa 0 and posts nothing:
-- the receipt and the till line hold only what was applied. The workstation's work lines are cleared.
-- One transaction: its own when called outside one, the caller's otherwise. p_arquivo: '' the CNAB 240
-- rows, else the rows of that CNAB 400 file. Returns (documento, parcelas, titulos): the last receipt
-- (0 when nothing was posted), the instalments paid in full, the rows that paid something.
CREATE OR REPLACE PROCEDURE BaixarRetornoBoleto(IN p_filial VARCHAR(5), IN p_ip VARCHAR(15),
                                                IN p_operador VARCHAR(10), IN p_chave VARCHAR(8),
                                                IN p_arquivo VARCHAR(40))
BEGIN
  DECLARE v_propria INT DEFAULT 0;
  DECLARE v_reclamadas INT DEFAULT 0;
  DECLARE v_titulos INT DEFAULT 0;
  DECLARE v_parcelas INT DEFAULT 0;
  DECLARE v_doc INT DEFAULT 0;
  DECLARE v_cliente INT DEFAULT 0;
  DECLARE v_conta VARCHAR(20) DEFAULT '';
  DECLARE v_banco VARCHAR(3) DEFAULT '';
  DECLARE v_nome VARCHAR(50) DEFAULT '';
  DECLARE v_valor DECIMAL(15,2) DEFAULT 0;
  DECLARE v_juros DECIMAL(15,2) DEFAULT 0;
  DECLARE v_desc DECIMAL(15,2) DEFAULT 0;
  DECLARE v_tarifa DECIMAL(15,2) DEFAULT 0;
  DECLARE v_total DECIMAL(15,2) DEFAULT 0;
  DECLARE v_fim INT DEFAULT 0;
  -- The rows that paid something (documentobaixa -1 until their receipt is posted), per customer and account.
  DECLARE clientes_cur CURSOR FOR
    SELECT codigocliente, conta, banco, MAX(nome), SUM(valor), SUM(juros), SUM(descontos), SUM(tarifa),
           SUM(valorpago)
      FROM retornoboleto WHERE interpolador = p_chave AND baixado = 'S' AND databaixa = CURRENT_DATE
       AND documentobaixa = -1
     GROUP BY codigocliente, conta, banco ORDER BY MIN(inc);
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fim = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_propria = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;

  IF @@in_transaction = 0 THEN
    SET v_propria = 1;
    START TRANSACTION;
  END IF;

  UPDATE retornoboleto SET baixado = 'S', interpolador = p_chave, databaixa = CURRENT_DATE, documentobaixa = 0,
                           restante = 0
   WHERE baixado = 'N' AND sequenciainc > 0 AND arquivo = p_arquivo;
  SET v_reclamadas = ROW_COUNT();

  IF v_reclamadas > 0 THEN
    DELETE FROM caixas WHERE enderecoip = p_ip;

    -- Each claimed row pays its instalment, in the order the bank reported them.
    BEGIN
      DECLARE v_fim2 INT DEFAULT 0;
      DECLARE v_linha BIGINT DEFAULT 0;
      DECLARE v_inc BIGINT DEFAULT 0;
      DECLARE v_pago DECIMAL(15,2) DEFAULT 0;
      DECLARE v_jurospagos DECIMAL(15,2) DEFAULT 0;
      DECLARE v_descontos DECIMAL(15,2) DEFAULT 0;
      DECLARE v_capital DECIMAL(15,4) DEFAULT 0;
      DECLARE v_aberto DECIMAL(15,4) DEFAULT 0;
      DECLARE v_inteira INT DEFAULT 0;
      DECLARE cur CURSOR FOR
        SELECT inc, sequenciainc, valorpago, juros, descontos FROM retornoboleto
         WHERE interpolador = p_chave AND baixado = 'S' AND databaixa = CURRENT_DATE AND documentobaixa = 0
         ORDER BY inc;
      DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fim2 = 1;
      OPEN cur;
      laco: LOOP
        FETCH cur INTO v_linha, v_inc, v_pago, v_jurospagos, v_descontos;
        IF v_fim2 = 1 THEN
          LEAVE laco;
        END IF;
        SET v_aberto = 0;
        SELECT valoratual INTO v_aberto FROM crmovclientes WHERE inc = v_inc FOR UPDATE;
        SET v_fim2 = 0;
        IF v_pago > 0 AND v_aberto > 0 THEN
          SET v_capital = v_pago - v_jurospagos + v_descontos;
          SET v_inteira = v_capital >= v_aberto;
          -- Paid in full (the assignments run left to right, each seeing the ones before it), or in part
          -- as a receipt on account pays it: what the bank paid towards the slip's value comes off what
          -- is open, and the rest stays open, unmarked, for any workstation.
          UPDATE crmovclientes SET
            valorpago = v_pago,
            ultvaloratual = valoratual,
            valoratual = IF(v_inteira, 0, valoratual - v_capital),
            valorcorrigido = IF(v_inteira, valorcorrigido - v_pago, valoratual),
            datapagamento = CURRENT_DATE,
            ultvencimento = datacalcjuros,
            datacalcjuros = CURRENT_DATE,
            ultporconta = porconta,
            porconta = IF(v_inteira, valor, porconta + v_pago),
            vrultpagamento = v_pago,
            ultjurospago = jurospago,
            jurospago = jurospago + IF(v_inteira, vrjuros, v_jurospagos),
            ultcaprec = vrcapitalrec,
            vrcapitalrec = porconta - jurospago,
            ultjurosacumulado = jurosacumulado,
            desconto = v_descontos,
            jurosacumulado = valoratual - valor + vrcapitalrec,
            tipopagamento = 'BL',
            filialpagamento = p_filial,
            quitado = IF(v_inteira, 'S', 'N'),
            ip = IF(v_inteira, ip, ''),
            sequencia = p_chave
           WHERE inc = v_inc AND valoratual > 0;
          IF ROW_COUNT() > 0 THEN
            SET v_titulos = v_titulos + 1;
            SET v_parcelas = v_parcelas + v_inteira;
            UPDATE retornoboleto SET documentobaixa = -1, restante = IF(v_inteira, 0, v_aberto - v_capital)
             WHERE inc = v_linha;
          END IF;
        END IF;
      END LOOP;
      CLOSE cur;
    END;

    OPEN clientes_cur;
    por_cliente: LOOP
      FETCH clientes_cur INTO v_cliente, v_conta, v_banco, v_nome, v_valor, v_juros, v_desc, v_tarifa, v_total;
      IF v_fim = 1 THEN
        LEAVE por_cliente;
      END IF;

      INSERT INTO contdocs (ip, codigofilial, data, dataexe, totalbruto, desconto, encargos, total, nome,
                            codigocliente, NrParcelas, vendedor, operador, observacao, classe, dpfinanceiro,
                            vrjuros, tipopagamento, devolucaorecebimento, classedevolucao, historico, hora, concluido)
      VALUES (p_ip, p_filial, CURRENT_DATE, CURRENT_DATE, v_valor, v_desc, 0, v_total, v_nome, v_cliente, '', '',
              p_operador, '', '', 'Recebimento bol', v_juros, 'BL', 0, '', 'Baixa boleto bancário', CURRENT_TIME,
              'S');
      SET v_doc = LAST_INSERT_ID();
      UPDATE contdocs SET documento = v_doc WHERE inc = v_doc;

      UPDATE retornoboleto SET documentobaixa = v_doc
       WHERE interpolador = p_chave AND baixado = 'S' AND databaixa = CURRENT_DATE AND documentobaixa = -1
         AND codigocliente = v_cliente AND conta = v_conta AND banco = v_banco;

      UPDATE clientes
         SET ultvrpago = v_total, ultpagamento = CURRENT_DATE,
             debito = (SELECT COALESCE(SUM(m.valoratual - m.jurosacumulado), 0)
                         FROM crmovclientes m WHERE m.codigo = v_cliente AND m.valoratual > 0)
       WHERE Codigo = v_cliente;

      INSERT INTO caixa (codigofilial, enderecoIP, nome, codigocliente, valor, vrjuros, vrdesconto,
                         valortarifabloquete, dataexe, data, vencimento, tipopagamento, operador, dpfinanceiro,
                         documento, contabancaria, bancocontabancaria)
      VALUES (p_filial, p_ip, v_nome, v_cliente, v_total, v_juros, v_desc, v_tarifa, CURRENT_DATE, CURRENT_DATE,
              NULL, 'BL', p_operador, 'Recebimento bol', v_doc, v_conta, IF(v_conta = '', 0, CAST(v_banco AS UNSIGNED)));
    END LOOP;
    CLOSE clientes_cur;
  END IF;

  IF v_propria = 1 THEN
    COMMIT;
  END IF;
  SELECT v_doc AS documento, v_parcelas AS parcelas, v_titulos AS titulos;
END$$

DELIMITER ;
