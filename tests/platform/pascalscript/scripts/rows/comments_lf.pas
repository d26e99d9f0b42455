// Rows as the reference counts them: a line end right after a comment (of any kind) stays
// on the comment's row as one column. The hints name each row.
procedure A;
var a1: Integer; { one
  two }
  a2: Integer; (* three *)
  a3: Integer;
begin
end;
{ a block
  of comment }
procedure B;
var b1: Integer; // trailing
  b2: Integer;

  (* spaced *) 
  b3: Integer;
begin {x}{y}
end;
begin
  x := 1;
end.
