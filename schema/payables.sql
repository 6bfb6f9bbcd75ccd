-- Payables: the bills the business owes, one row per instalment, and the credits owed to customers
-- ("haver"); the payables sectors and their sub-sectors with the payment defaults they carry.
-- A row is open while quitado is not 'S' and cancelado is 'N'; marcado 'X' with ip names the
-- workstation that marked it for its next payment or reversal.

CREATE TABLE IF NOT EXISTS contaspagar (
  Codigo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  documento VARCHAR(20) NOT NULL DEFAULT '',
  empresa VARCHAR(50) NOT NULL DEFAULT '',
  historico TEXT NULL,
  valor DECIMAL(12,2) NOT NULL DEFAULT 0,
  vencimento DATE NULL,
  datadocumento DATE NULL,
  data DATE NULL,
  nrparcela VARCHAR(5) NOT NULL DEFAULT '',
  setor VARCHAR(40) NOT NULL DEFAULT '',
  codigoset INT NOT NULL DEFAULT 0,
  subsetor VARCHAR(40) NOT NULL DEFAULT '',
  codigosubset INT NOT NULL DEFAULT 0,
  conta VARCHAR(5) NOT NULL DEFAULT '',
  descricao VARCHAR(40) NOT NULL DEFAULT '',
  subconta VARCHAR(5) NOT NULL DEFAULT '',
  descricaosubconta VARCHAR(40) NOT NULL DEFAULT '',
  despesa CHAR(1) NOT NULL DEFAULT '',
  CodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  grupo VARCHAR(15) NOT NULL DEFAULT '',
  contabancaria VARCHAR(20) NOT NULL DEFAULT '',
  cheque DECIMAL(20,0) NOT NULL DEFAULT 0,
  recebida CHAR(1) NOT NULL DEFAULT 'N',
  marcado CHAR(1) NOT NULL DEFAULT '',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  quitado CHAR(1) NOT NULL DEFAULT 'N',
  dataPagamento DATE NULL,
  cancelado CHAR(1) NOT NULL DEFAULT 'N',
  interpolador VARCHAR(8) NOT NULL DEFAULT '',
  usuario VARCHAR(10) NOT NULL DEFAULT '',
  operadorlancamento VARCHAR(10) NOT NULL DEFAULT '',
  codigocliente INT NOT NULL DEFAULT 0,
  nomeCliente VARCHAR(50) NOT NULL DEFAULT '',
  multa DECIMAL(7,2) NOT NULL DEFAULT 0,
  jurosaodia DECIMAL(7,2) NOT NULL DEFAULT 0,
  codcontadespesa INT NOT NULL DEFAULT 0,
  codsubcontadespesa INT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Completes a smaller table made before this file existed.
ALTER TABLE contaspagar
  ADD COLUMN IF NOT EXISTS documento VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS empresa VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS historico TEXT NULL,
  ADD COLUMN IF NOT EXISTS valor DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS vencimento DATE NULL,
  ADD COLUMN IF NOT EXISTS datadocumento DATE NULL,
  ADD COLUMN IF NOT EXISTS data DATE NULL,
  ADD COLUMN IF NOT EXISTS nrparcela VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS setor VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigoset INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS subsetor VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigosubset INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS conta VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS descricao VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS subconta VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS descricaosubconta VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS despesa CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS CodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS grupo VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS contabancaria VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cheque DECIMAL(20,0) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS recebida CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS marcado CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ip VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS quitado CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS dataPagamento DATE NULL,
  ADD COLUMN IF NOT EXISTS cancelado CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS interpolador VARCHAR(8) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS usuario VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS operadorlancamento VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigocliente INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nomeCliente VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS multa DECIMAL(7,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS jurosaodia DECIMAL(7,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codcontadespesa INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codsubcontadespesa INT NOT NULL DEFAULT 0,
  ALTER COLUMN quitado SET DEFAULT 'N',
  ALTER COLUMN cancelado SET DEFAULT 'N',
  ALTER COLUMN marcado SET DEFAULT '',
  -- The open list and its totals per branch, the marks of a workstation, a creditor's documents.
  ADD INDEX IF NOT EXISTS ix_contaspagar_abertos (cancelado, quitado, CodigoFilial, vencimento, valor),
  ADD INDEX IF NOT EXISTS ix_contaspagar_marcas (ip, marcado),
  ADD INDEX IF NOT EXISTS ix_contaspagar_documento (documento),
  ADD INDEX IF NOT EXISTS ix_contaspagar_empresa (empresa, documento),
  ADD INDEX IF NOT EXISTS ix_contaspagar_cliente (codigocliente);

-- Payables sectors; the lists are not filtered by branch.
CREATE TABLE IF NOT EXISTS setorcp (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(4) NOT NULL,
  descricao VARCHAR(40) NOT NULL DEFAULT '',
  UNIQUE KEY ux_setorcp_codigo (codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Sub-sectors of a sector, with what a new payable of the sub-sector takes: the bank account its
-- payment debits and the expense account and sub-account posted when it is paid.
CREATE TABLE IF NOT EXISTS subsetorcp (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigo VARCHAR(4) NOT NULL,
  descricao VARCHAR(40) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigosetor VARCHAR(4) NOT NULL DEFAULT '',
  descricaosetor VARCHAR(40) NOT NULL DEFAULT '',
  contadebito CHAR(1) NOT NULL DEFAULT 'N',
  contabancaria VARCHAR(20) NOT NULL DEFAULT '',
  conta VARCHAR(5) NOT NULL DEFAULT '',
  descricaoconta VARCHAR(45) NOT NULL DEFAULT '',
  subconta VARCHAR(5) NOT NULL DEFAULT '',
  descricaosubconta VARCHAR(45) NOT NULL DEFAULT '',
  UNIQUE KEY ux_subsetorcp_codigo (codigosetor, codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The expense chart kept per branch and company group, with the nature of each account; a
-- sub-account is one row per branch, account and code.
ALTER TABLE despesas
  ADD COLUMN IF NOT EXISTS grupo VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS natureza VARCHAR(2) NOT NULL DEFAULT '02',
  ALTER COLUMN liberada SET DEFAULT 'S';
ALTER TABLE despesasub
  ADD COLUMN IF NOT EXISTS grupo VARCHAR(15) NOT NULL DEFAULT '',
  ALTER COLUMN liberada SET DEFAULT 'S';
CALL ChaveUnicaSePossivel('despesasub', 'ux_despesasub_chave', 'codigofilial, idconta, idsubconta');

-- Fixed assets: groups and sub-groups (linked by description: a sub-group names its group's
-- description, an asset names both), and the assets, one row per number and branch. A number is unique
-- within its branch: two workstations saving one number at once cannot both succeed. Empty warranty
-- and maintenance dates are NULL; the notice of maintenances due reads (situacao, datamanutencao).
CREATE TABLE IF NOT EXISTS imobilizadosgrupo (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  descricao VARCHAR(40) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS imobilizadossubgrupo (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  grupo VARCHAR(40) NOT NULL DEFAULT '',
  descricao VARCHAR(40) NOT NULL DEFAULT '',
  KEY ix_imobilizadossubgrupo_grupo (grupo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS imobilizados (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  numero VARCHAR(10) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  grupo VARCHAR(40) NOT NULL DEFAULT '',
  subgrupo VARCHAR(40) NOT NULL DEFAULT '',
  quantidade DECIMAL(10,2) NOT NULL DEFAULT 0,
  valor DECIMAL(14,2) NOT NULL DEFAULT 0,
  taxadepreciacaoano DECIMAL(8,2) NOT NULL DEFAULT 0,
  depreciacaoacumulada DECIMAL(12,2) NOT NULL DEFAULT 0,
  dataaquisicao DATE NULL,
  validadegarantia DATE NULL,
  datamanutencao DATE NULL,
  situacao VARCHAR(15) NOT NULL DEFAULT 'Ativo',
  operadorcadastro VARCHAR(10) NOT NULL DEFAULT '',
  data DATE NULL,
  obs LONGTEXT NULL,
  operadortransferencia VARCHAR(10) NOT NULL DEFAULT '',
  datasituacao DATE NULL,
  empresafornecedora VARCHAR(30) NOT NULL DEFAULT '',
  notafiscalcompra VARCHAR(10) NOT NULL DEFAULT '',
  UNIQUE KEY ux_imobilizados_numero (codigofilial, numero),
  KEY ix_imobilizados_manutencao (situacao, datamanutencao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The accumulated depreciation of every active asset of every branch, on the server's date: straight
-- line on one unit's value, value x yearly rate / 100 / 365 for each day since the acquisition, kept
-- between 0 (an acquisition date in the future) and the value (fully depreciated). Assets in any other
-- situation keep the value computed while they were active. The same formula is
-- imobilizado::depreciacaoAcumulada.
DELIMITER $$
CREATE OR REPLACE PROCEDURE DepreciarImobilizados()
BEGIN
  UPDATE imobilizados
     SET depreciacaoacumulada =
           LEAST(GREATEST(ROUND(valor * taxadepreciacaoano
                                * (TO_DAYS(CURRENT_DATE) - TO_DAYS(COALESCE(dataaquisicao, CURRENT_DATE)))
                                / 36500, 2), 0), valor)
   WHERE situacao = 'Ativo';
END$$
DELIMITER ;

ALTER TABLE contaspagar ADD INDEX IF NOT EXISTS ix_contaspagar_interpolador (interpolador);
-- The finance (factoring) company the shop sells its credit sales to; its register keeps the first row.
CREATE TABLE IF NOT EXISTS financeira (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ncontrato VARCHAR(10) NOT NULL DEFAULT '',
  datacontrato DATE NULL,
  empresa VARCHAR(30) NOT NULL DEFAULT '',
  fantasia VARCHAR(30) NOT NULL DEFAULT '',
  cnpj VARCHAR(18) NOT NULL DEFAULT '',
  inscricao VARCHAR(20) NOT NULL DEFAULT '',
  endereco VARCHAR(40) NOT NULL DEFAULT '',
  cidade VARCHAR(30) NOT NULL DEFAULT '',
  bairro VARCHAR(20) NOT NULL DEFAULT '',
  cep VARCHAR(10) NOT NULL DEFAULT '',
  estado VARCHAR(2) NOT NULL DEFAULT '',
  telefone1 VARCHAR(16) NOT NULL DEFAULT '',
  telefone2 VARCHAR(16) NOT NULL DEFAULT '',
  telefone3 VARCHAR(16) NOT NULL DEFAULT '',
  email VARCHAR(40) NOT NULL DEFAULT '',
  inscricaomunicipal VARCHAR(20) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The expense accounts and sub-accounts of a branch that the financial closing lists, and whether it
-- deducts them (abater 'S'). One entry per branch, account and sub-account.
CREATE TABLE IF NOT EXISTS contfinanceiro (
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  conta INT NOT NULL DEFAULT 0,
  descricao VARCHAR(30) NOT NULL DEFAULT '',
  subconta INT NOT NULL DEFAULT 0,
  descricaosub VARCHAR(30) NOT NULL DEFAULT '',
  abater CHAR(1) NOT NULL DEFAULT 'N',
  PRIMARY KEY (codigofilial, conta, subconta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
-- Databases made before the primary key had the same columns as a unique key.
CALL ChavePrimariaDaChaveUnica('contfinanceiro', 'ux_contfinanceiro', 'codigofilial, conta, subconta');

-- The revenue chart, kept per branch and company group like the expense chart: accounts (receitas)
-- and their sub-accounts (receitasub), whose receita flag ('S' revenue, 'N' control account) is
-- copied into each posting. A code is unique within its branch (and account).
CREATE TABLE IF NOT EXISTS receitas (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  conta VARCHAR(5) NOT NULL DEFAULT '',
  descricao VARCHAR(30) NOT NULL DEFAULT '',
  grupo VARCHAR(15) NOT NULL DEFAULT '',
  liberada CHAR(1) NOT NULL DEFAULT 'S'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CALL ChaveUnicaSePossivel('receitas', 'ux_receitas_chave', 'codigofilial, conta');

CREATE TABLE IF NOT EXISTS receitasub (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  idconta VARCHAR(5) NOT NULL DEFAULT '',
  idsubconta VARCHAR(5) NOT NULL DEFAULT '',
  descricao VARCHAR(30) NOT NULL DEFAULT '',
  receita CHAR(1) NOT NULL DEFAULT 'S',
  grupo VARCHAR(15) NOT NULL DEFAULT '',
  liberada CHAR(1) NOT NULL DEFAULT 'S'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CALL ChaveUnicaSePossivel('receitasub', 'ux_receitasub_chave', 'codigofilial, idconta, idsubconta');

-- Revenue postings in full. The row key is id_inc (older databases named it inc). A new posting
-- keeps sangria 'S' (received in the till: the till's summary counts it), encerrado 'N' (the till's
-- closing sets 'S') and OpCxAdm empty (no administrative-cash operator took it in). The posting and
-- its bank debit share one batch key (interpolador).
ALTER TABLE movreceitas CHANGE COLUMN IF EXISTS inc id_inc BIGINT NOT NULL AUTO_INCREMENT;
ALTER TABLE movreceitas
  ADD COLUMN IF NOT EXISTS grupo VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS datafiscal DATE NULL,
  ADD COLUMN IF NOT EXISTS conta VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS descricaoconta VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS subconta VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS descricaosubconta VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS receita CHAR(1) NOT NULL DEFAULT 'S',
  ADD COLUMN IF NOT EXISTS historico VARCHAR(70) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS contabancaria VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cheque VARCHAR(10) NOT NULL DEFAULT '0',
  ADD COLUMN IF NOT EXISTS OpCxAdm VARCHAR(10) NOT NULL DEFAULT '',
  ADD KEY IF NOT EXISTS ix_movreceitas_filial_data (codigofilial, data);

-- The expense reports select a period by date or fiscal date.
ALTER TABLE movdespesas
  ADD KEY IF NOT EXISTS ix_movdespesas_data (data),
  ADD KEY IF NOT EXISTS ix_movdespesas_datafiscal (datafiscal);

DELIMITER $$

-- Posts a revenue under batch key p_chave: the movreceitas row (its receita flag from the chosen
-- sub-account) and, when p_conta_banco is not empty, the bank debit "Retirada para o caixa " + branch.
-- Returns one row with the posting's id_inc. Joins a transaction of the caller; otherwise runs in its own.
CREATE OR REPLACE PROCEDURE payables_revenue_post(
  IN p_chave VARCHAR(8), IN p_ip VARCHAR(15), IN p_grupo VARCHAR(15), IN p_filial VARCHAR(5),
  IN p_datafiscal DATE, IN p_valor DECIMAL(15,4), IN p_conta VARCHAR(5), IN p_descricaoconta VARCHAR(30),
  IN p_subconta VARCHAR(5), IN p_descricaosubconta VARCHAR(30), IN p_operador VARCHAR(10),
  IN p_historico VARCHAR(70), IN p_conta_banco VARCHAR(20), IN p_cheque BIGINT)
BEGIN
  DECLARE v_propria INT DEFAULT 0;
  DECLARE v_id BIGINT;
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
  INSERT INTO movreceitas (id, grupo, codigofilial, data, valor, conta, subconta, receita, operador, historico,
                           descricaoconta, descricaosubconta, contabancaria, interpolador, cheque, datafiscal)
    VALUES (p_ip, p_grupo, p_filial, CURDATE(), ROUND(p_valor, 2), p_conta, p_subconta,
            IFNULL((SELECT receita FROM receitasub WHERE idconta = p_conta AND idsubconta = p_subconta
                      AND codigofilial = p_filial LIMIT 1), 'S'),
            p_operador, p_historico, p_descricaoconta, p_descricaosubconta, p_conta_banco, p_chave,
            CAST(p_cheque AS CHAR), p_datafiscal);
  SET v_id = LAST_INSERT_ID();
  IF p_conta_banco <> '' THEN
    INSERT INTO movcontasbanco (conta, movimento, valordebito, data, historico, codigofilial, operador,
                                interpolador, cheque)
      VALUES (p_conta_banco, 'debito', ROUND(p_valor, 2), CURDATE(), CONCAT('Retirada para o caixa ', p_filial),
              p_filial, p_operador, p_chave, p_cheque);
  END IF;
  IF v_propria = 1 THEN
    COMMIT;
  END IF;
  SELECT v_id AS id_inc;
END$$

-- Cancels the revenue posting p_id: refused (one row, recusa the message) when it is of another branch
-- than p_filial, its till's day was closed, or it is not of the day p_data, in that order; otherwise
-- deletes its own bank debit (one row of the same batch key, day, bank account, branch, amount and
-- cheque, only when it had one) and the posting together. Returns one row: recusa ('' when cancelled).
CREATE OR REPLACE PROCEDURE payables_revenue_cancel(IN p_id BIGINT, IN p_filial VARCHAR(5), IN p_data DATE)
BEGIN
  DECLARE v_propria INT DEFAULT 0;
  DECLARE v_filial VARCHAR(5) DEFAULT NULL;
  DECLARE v_encerrado CHAR(1);
  DECLARE v_data DATE;
  DECLARE v_chave VARCHAR(8);
  DECLARE v_banco VARCHAR(20);
  DECLARE v_valor DECIMAL(12,2);
  DECLARE v_cheque VARCHAR(10);
  DECLARE v_recusa VARCHAR(100) DEFAULT '';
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
  SELECT codigofilial, encerrado, data, interpolador, contabancaria, valor, cheque
    INTO v_filial, v_encerrado, v_data, v_chave, v_banco, v_valor, v_cheque
    FROM movreceitas WHERE id_inc = p_id FOR UPDATE;
  IF v_filial IS NULL OR v_filial <> p_filial THEN
    SET v_recusa = 'Não é possível excluir lançamento de outra filial !';
  ELSEIF v_encerrado = 'S' THEN
    SET v_recusa = 'Não é possível excluir. O caixa deste lançamento já foi encerrado !';
  ELSEIF v_data IS NULL OR v_data <> p_data THEN
    SET v_recusa = 'Data diferente do dia !';
  ELSE
    IF v_banco <> '' AND v_chave <> '' THEN
      DELETE FROM movcontasbanco
       WHERE interpolador = v_chave AND data = v_data AND conta = v_banco AND codigofilial = v_filial
         AND movimento = 'debito' AND historico = CONCAT('Retirada para o caixa ', v_filial)
         AND valordebito = v_valor AND cheque = CAST(v_cheque AS SIGNED)
       ORDER BY inc LIMIT 1;
    END IF;
    DELETE FROM movreceitas WHERE id_inc = p_id;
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

DELIMITER ;
