{ Free Pascal's TDbf on the notes table's layout (37 fields, record length
  481, a memo on every record, the five tags of the program), for the
  side-by-side figures of bench/tdbf_side_by_side:
    tdbf_note_bench FOLDER RECORDS FINDS
  prints the wall-clock rate of appending RECORDS notes exclusively, then
  shared (TDbf's own record locks), then of FINDS random Finds on HANDLE.
  The notes are those of bench/support/note_table.h. }
program tdbf_note_bench;
{$mode objfpc}{$H+}{$R-}{$Q-}
uses SysUtils, DateUtils, Classes, db, dbf, dbf_fields, dbf_common;

const
  Memo = 'A note of a few lines, as a user writes them.'#13#10;

procedure AddField(Defs: TDbfFieldDefs; const Name: string; Kind: Char; Width, Places: Integer);
begin
  with Defs.AddFieldDef do begin
    FieldName := Name;
    NativeFieldType := Kind;
    Size := Width;
    Precision := Places;
  end;
end;

function NoteFields: TDbfFieldDefs;
const
  Names: array[0..36] of string = ('DESC', 'MEMO', 'COLOR', 'LEFT', 'TOP', 'WIDTH', 'HEIGHT',
    'MINIMIZED', 'SHOWING', 'DATECREATE', 'NOTEBOARD', 'ALARMACT', 'ALARMTYPE', 'ALARMDATE',
    'ALARMTIME', 'STAYONTOP', 'HANDLE', 'READ', 'CHAR1', 'CHAR2', 'CHAR3', 'CHAR4', 'NUM1',
    'NUM2', 'NUM3', 'NUM4', 'EXPIRES', 'EXPIREDATE', 'EXPIRETIME', 'EXPIRETYPE', 'EXPIRETRSH',
    'CAPFONTNAM', 'CAPFONTSIZ', 'CAPFONTCOL', 'DATEALMACT', 'DATE1', 'TIMEALMACT');
  Kinds: string = 'CMNNNNNCCDCCNDCCNCCCCCNNNNCDCNCCNNDDC';
  Sizes: array[0..36] of Integer = (50, 10, 10, 10, 10, 10, 10, 1, 1, 8, 50, 1, 1, 8, 12, 1, 10,
    1, 40, 40, 20, 10, 10, 10, 15, 15, 1, 8, 12, 1, 1, 50, 5, 10, 8, 8, 12);
  Decimals: array[0..36] of Integer = (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0);
var i: Integer;
begin
  Result := TDbfFieldDefs.Create(nil);
  for i := 0 to 36 do AddField(Result, Names[i], Kinds[i + 1], Sizes[i], Decimals[i]);
end;

function OpenTable(const Folder: string): TDbf;
begin
  Result := TDbf.Create(nil);
  Result.FilePathFull := IncludeTrailingPathDelimiter(Folder);
  Result.TableName := 'notes.dbf';
  Result.TableLevel := 4;
end;

procedure CreateTable(const Folder: string);
var t: TDbf; defs: TDbfFieldDefs;
begin
  DeleteFile(Folder + '/notes.dbf'); DeleteFile(Folder + '/notes.dbt'); DeleteFile(Folder + '/notes.mdx');
  t := OpenTable(Folder);
  defs := NoteFields;
  t.CreateTableEx(defs);
  defs.Free;
  t.Exclusive := True;
  t.Open;
  if t.RecordSize <> 481 then raise Exception.Create('record length ' + IntToStr(t.RecordSize));
  { TDbf's UPPER() fails on Linux (a range error in its wide-string
    conversion), so its tags key the plain fields: the notes hold upper-case
    texts only, so the keys and their order are the same. }
  t.AddIndex('BOARD', 'NOTEBOARD', []);
  t.AddIndex('HANDLE', 'HANDLE', []);
  t.AddIndex('SHOWING', 'SHOWING', []);
  t.AddIndex('ALARMACT', 'ALARMACT', []);
  t.AddIndex('EXPIREACT', 'EXPIRES', []);
  t.Close;
  t.Free;
end;

function NoteHandle(i: Integer): Int64;
begin
  Result := (QWord(i) * 2654435761) mod 4294967296 mod 1000000000;
end;

function YesNo(b: Boolean): string;
begin
  if b then Result := 'Y' else Result := 'N';
end;

{ Appends notes 1..Records; the milliseconds it took. }
function AppendNotes(const Folder: string; Records: Integer; Exclusive: Boolean): Int64;
var t: TDbf; i: Integer; handle: Int64; memoText: string; start: TDateTime;
begin
  CreateTable(Folder);
  memoText := Memo + StringOfChar('x', 200);
  t := OpenTable(Folder);
  t.Exclusive := Exclusive;
  t.Open;
  start := Now;
  for i := 1 to Records do begin
    handle := NoteHandle(i);
    t.Append;
    t.FieldByName('DESC').AsString := 'Benchmark note';
    t.FieldByName('MEMO').AsString := memoText;
    t.FieldByName('NOTEBOARD').AsString := 'BOARD ' + IntToStr(handle mod 50);
    t.FieldByName('HANDLE').AsLargeInt := handle;
    t.FieldByName('SHOWING').AsString := YesNo(handle mod 5 = 0);
    t.FieldByName('ALARMACT').AsString := YesNo(handle mod 7 = 0);
    t.FieldByName('EXPIRES').AsString := YesNo(handle mod 11 = 0);
    t.Post;
  end;
  t.Close;
  Result := MilliSecondsBetween(Now, start);
  t.Free;
end;

{ Finds random handles of the filled table; the milliseconds it took. }
function FindHandles(const Folder: string; Records, Finds: Integer): Int64;
var t: TDbf; i: Integer; seed: Cardinal; start: TDateTime;
begin
  t := OpenTable(Folder);
  t.Exclusive := True;
  t.Open;
  t.IndexName := 'HANDLE';
  seed := 1;
  start := Now;
  for i := 1 to Finds do begin
    seed := seed * 1103515245 + 12345;
    if not t.SearchKey(NoteHandle(Integer(seed mod Cardinal(Records)) + 1), stEqual) then
      raise Exception.Create('handle not found');
  end;
  Result := MilliSecondsBetween(Now, start);
  t.Close;
  t.Free;
end;

procedure Report(const What: string; Count: Integer; Ms: Int64);
begin
  if Ms < 1 then Ms := 1;
  writeln(Format('TDbf %-18s %8d in %6d ms: %9.0f/s', [What, Count, Ms, Count * 1000.0 / Ms]));
end;

var folder: string; records, finds: Integer;
begin
  try
    folder := ParamStr(1);
    records := StrToInt(ParamStr(2));
    finds := StrToInt(ParamStr(3));
    Report('append shared', records, AppendNotes(folder, records, False));
    Report('append exclusive', records, AppendNotes(folder, records, True));
    Report('Find HANDLE', finds, FindHandles(folder, records, finds));
  except
    on E: Exception do begin
      writeln(StdErr, E.ClassName, ': ', E.Message);
      Halt(1);
    end;
  end;
end.
