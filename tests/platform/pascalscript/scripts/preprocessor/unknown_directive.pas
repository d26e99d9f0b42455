// The reference's runner dies with an unhandled exception (exit 217) on a directive it does
// not know. Here it is a compiler error at the directive's name.
begin
  {$R+}
end.
